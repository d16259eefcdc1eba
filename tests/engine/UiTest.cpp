/*
 * Checks how pointer input reaches UI elements and how layout and camera map to screen
 * coordinates. Input is fed through static functions and sampled by the next world tick, so a test
 * feeds one event, ticks, and then reads what the elements wrote to a log. Screen size and touch
 * support are static too and outlive a world, so they are set to fixed values again afterwards.
 * Screen positions count from the bottom left.
 */
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/PointerHandler.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

// Shared by the loggers of both elements, so it also shows the order between them; SetUp empties
// it.
std::vector<std::string> events;

// Puts the object's name before each call, so a test can tell which element was reached. Hovering
// is not recorded here.
class PointerLog final : public Component, public PointerHandler {
public:
    void OnPointerDown() override { events.push_back(GetGameObject().GetName() + ".down"); }
    void OnPointerUp() override { events.push_back(GetGameObject().GetName() + ".up"); }
    void OnPointerClick() override { events.push_back(GetGameObject().GetName() + ".click"); }
    void OnPointerExit() override { events.push_back(GetGameObject().GetName() + ".exit"); }
};

// Two overlapping squares on a 1920x1080 screen canvas: "back" at the centre, "front" drawn after it
// and shifted right, so the middle strip is covered by both.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        events.clear();
        // At this size the canvas scale is 1, so layout units equal pixels: back spans 860..1060
        // and front 960..1160 across, both 440..640 in height.
        Screen::SetSize(1920, 1080);
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        back = Element("back", canvas->GetTransform(), {0, 0});
        front = Element("front", canvas->GetTransform(), {100, 0});
        // One tick before any input, so the new components have started when the first event is
        // sampled.
        world.Tick();
    }
    void TearDown() override { Screen::SetSize(1280, 720); }

    static GameObject* Element(const char* name, Transform& parent, Vector2 offset) {
        GameObject* g = GameObject::Create(name, &parent);
        g->AddComponent<RectTransform>(Vector2{200, 200})->SetAnchoredPosition(offset);
        g->AddComponent<Image>(Color::White());
        g->AddComponent<PointerLog>();
        return g;
    }

    // Feeds one pointer event and runs the tick that samples it.
    void Pointer(void (*feed)(Vector2), Vector2 at) {
        // A tick for each event keeps down, move and up apart as separate samples.
        feed(at);
        world.Tick();
    }

    World world;
    GameObject* back = nullptr;
    GameObject* front = nullptr;
    // Across, 1000 lies in both squares and 900 in back alone; (100, 100) lies in neither.
    const Vector2 overlap{1000, 540}, backOnly{900, 540}, nowhere{100, 100};
};

TEST_F(UiTest, TopMostElementReceivesTheTapAndHiddenOnesAreSkipped) {
    Pointer(Input::FeedPointerDown, overlap);
    Pointer(Input::FeedPointerUp, overlap);
    EXPECT_EQ(events, (std::vector<std::string>{"front.down", "front.up", "front.click"}));

    events.clear();
    // With front inactive the same point falls through to back.
    front->SetActive(false);
    Pointer(Input::FeedPointerDown, overlap);
    Pointer(Input::FeedPointerUp, overlap);
    EXPECT_EQ(events, (std::vector<std::string>{"back.down", "back.up", "back.click"}));
}

// The element pressed keeps the gesture: it gets the up wherever the pointer is released, and back
// hears nothing even when the release is over it. The click depends on where the release happens,
// so going out and coming back still clicks, although the exit has already been sent.
TEST_F(UiTest, ClickNeedsDownAndUpOnTheSameElementAndExitFiresOnLeaving) {
    struct Case {
        const char* name;
        Vector2 moveTo, upAt;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"up on another element", backOnly, backOnly, {"front.down", "front.exit", "front.up"}},
        {"up on nothing", nowhere, nowhere, {"front.down", "front.exit", "front.up"}},
        {"out and back in", nowhere, overlap, {"front.down", "front.exit", "front.up", "front.click"}},
        {"moving inside", {1050, 560}, {1050, 560}, {"front.down", "front.up", "front.click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        Pointer(Input::FeedPointerDown, overlap);
        Pointer(Input::FeedPointerMove, c.moveTo);
        Pointer(Input::FeedPointerUp, c.upAt);
        EXPECT_EQ(events, c.expected);
    }
    events.clear();
    // Nothing was pressed, so front gets neither an up nor a click from the release over it.
    Pointer(Input::FeedPointerDown, nowhere);
    Pointer(Input::FeedPointerUp, overlap);
    EXPECT_TRUE(events.empty()) << "a press that began on nothing clicks nothing";
}

TEST_F(UiTest, ButtonRunsListenersInOrderOnClickOnly) {
    std::vector<int> calls;
    auto* button = front->AddComponent<Button>();
    button->AddListener([&] { calls.push_back(1); });
    // Throws between the two counting listeners, so the third call shows that the rest still run.
    button->AddListener([&] { throw std::runtime_error("a failing listener stops only itself"); });
    button->AddListener([&] { calls.push_back(3); });
    Pointer(Input::FeedPointerDown, overlap);
    Pointer(Input::FeedPointerUp, overlap);
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));

    // Neither a release off the button nor a full tap while it is not interactable may add a call.
    Pointer(Input::FeedPointerDown, overlap);
    Pointer(Input::FeedPointerUp, nowhere);
    button->SetInteractable(false);
    Pointer(Input::FeedPointerDown, overlap);
    Pointer(Input::FeedPointerUp, overlap);
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

// A mouse with no button held hovers: the element under it is told when it comes and goes, and a button
// brightens its image meanwhile. A finger never hovers.
TEST_F(UiTest, AMouseHoversOverTheTopMostElementAndAButtonBrightensMeanwhile) {
    std::vector<std::string> hovers;
    struct HoverLog final : Component, PointerHandler {
        explicit HoverLog(std::vector<std::string>* log) : log_(log) {}
        void OnPointerHover(bool over) override {
            log_->push_back(GetGameObject().GetName() + (over ? ".over" : ".left"));
        }
        std::vector<std::string>* log_;
    };
    // Both elements log, so the list also shows that back is not told while front covers it, and
    // that the element left is told before the one entered.
    back->AddComponent<HoverLog>(&hovers);
    front->AddComponent<HoverLog>(&hovers);
    auto* button = front->AddComponent<Button>();
    auto* image = front->GetComponent<Image>();
    Pointer(Input::FeedPointerMove, overlap);
    EXPECT_GT(image->GetGlow(), 0);
    Pointer(Input::FeedPointerMove, backOnly);
    EXPECT_EQ(image->GetGlow(), 0);
    Pointer(Input::FeedPointerMove, nowhere);
    EXPECT_EQ(hovers, (std::vector<std::string>{"front.over", "front.left", "back.over", "back.left"}));
    // This stops the glow but not the hover call: front is still told it is hovered, which is why
    // front.left follows below.
    button->SetInteractable(false);
    Pointer(Input::FeedPointerMove, overlap);
    EXPECT_EQ(image->GetGlow(), 0) << "a button that takes no presses does not light up";

    hovers.clear();
    // With touch on, the hover under way ends on the next move, and back gets no call although the
    // pointer is over it.
    Input::SetTouchSupported(true);
    Pointer(Input::FeedPointerMove, backOnly);
    EXPECT_EQ(hovers, std::vector<std::string>{"front.left"});
    Input::SetTouchSupported(false);
}

// In each case the expected scale is the shorter side of the window over 1080: 800x600 gives 600 /
// 1080 = 0.556, and 1080x1920 gives 1. The box follows the same factor, so at 800x600 its right
// edge is at 800 - 20 * 0.556 = 788.9 and its width is 111.1.
TEST_F(UiTest, CanvasKeepsTheReferenceLayoutInViewAtAnyWindowShape) {
    // A 200x100 box in the top right corner, 20 reference pixels in from both edges.
    GameObject* corner =
        GameObject::Create("corner", &back->GetTransform().GetParent()->GetGameObject().GetTransform());
    // Anchor and pivot are both the top right corner, so the anchored position is the distance
    // from the canvas corner to the same corner of the box.
    auto* rect = corner->AddComponent<RectTransform>(Vector2{200, 100}, Vector2{1, 1});
    rect->SetPivot({1, 1});
    rect->SetAnchoredPosition({-20, -20});
    struct Case {
        int width, height;
        float scale;
    };
    for (Case c : {Case{1920, 1080, 1.0f}, Case{1280, 720, 2.0f / 3}, Case{1080, 1080, 1.0f},
                   Case{2560, 1080, 1.0f}, Case{800, 600, 600.0f / 1080}, Case{1080, 1920, 1.0f}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::SetSize(c.width, c.height);
        EXPECT_FLOAT_EQ(Canvas::ScaleFactor(), c.scale);
        Rect r = rect->GetScreenRect();
        EXPECT_NEAR(r.x + r.width, static_cast<float>(c.width) - 20 * c.scale, 1e-3);
        EXPECT_NEAR(r.y + r.height, static_cast<float>(c.height) - 20 * c.scale, 1e-3);
        EXPECT_NEAR(r.width, 200 * c.scale, 1e-3);
        EXPECT_NEAR(r.height, 100 * c.scale, 1e-3);
    }
}

TEST_F(UiTest, ParentScaleScalesChildrenAboutThePivot) {
    GameObject* child = GameObject::Create("child", &front->GetTransform());
    auto* rect = child->AddComponent<RectTransform>(Vector2{50, 50}, Vector2{1, 1});
    rect->SetPivot({1, 1});
    front->GetTransform().SetLocalScale({2, 2, 1});
    // front spans 960..1160 x 440..640 unscaled, the child 1110..1160 x 590..640; both doubled
    // about front's centre (1060, 540).
    Rect r = rect->GetScreenRect();
    // The child's left edge is 50 right of the centre 1060, doubled to 100, which gives 1160; its
    // lower edge goes to 540 + 2 * 50 = 640.
    EXPECT_NEAR(r.x, 1160, 1e-3);
    EXPECT_NEAR(r.y, 640, 1e-3);
    EXPECT_NEAR(r.width, 100, 1e-3);
    EXPECT_NEAR(r.height, 100, 1e-3);
}

// Uses a world of its own, with the camera off the origin so that its position enters the mapping.
// The two sizes differ in shape, 16:9 and 4:3, so the half width has to follow the window.
TEST(CameraTest, ScreenAndWorldPointsRoundTrip) {
    World world;
    GameObject* eye = GameObject::Create("camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
    eye->GetTransform().SetPosition({2, 1});
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{800, 600}}) {
        Screen::SetSize(w, h);
        const Camera& cam = *Camera::Main();
        // The screen's bottom left is the view's lower left corner.
        Vector3 lowerLeft = cam.ScreenToWorldPoint({0, 0});
        EXPECT_NEAR(lowerLeft.x, 2 - cam.HalfWidth(), 1e-4);
        EXPECT_NEAR(lowerLeft.y, 1 - cam.HalfHeight(), 1e-4);
        for (Vector3 p : {Vector3{0, 0}, Vector3{2, 1}, Vector3{-7.5f, 3.25f}, Vector3{9.6f, -4.4f}}) {
            Vector3 back = cam.ScreenToWorldPoint(cam.WorldToScreenPoint(p));
            EXPECT_NEAR(back.x, p.x, 1e-4);
            EXPECT_NEAR(back.y, p.y, 1e-4);
        }
    }
    Screen::SetSize(1280, 720);
}

} // namespace
