/*
 * Tests interface components singly on a started game: the order of effects in a button press, the
 * warning text, frame animations on images and sprites, and the pulse of the play button. The
 * fixture swaps the window config for two empty test windows, so a press can open a window without
 * bringing real content along. Time is counted in world ticks, sixty to the second, and the
 * expected moments are placed just before or after a change. Tests that stop the time scale set it
 * back, since the cases of one test share the same world.
 */
#include "configs/ConfigHolder.h"
#include "configs/WindowsConfig.h"
#include "core/EventManager.h"
#include "core/GameEvents.h"
#include "ui/CustomButton.h"
#include "ui/ExitButton.h"
#include "ui/ImageAnimation.h"
#include "ui/PlayButtonAnimation.h"
#include "ui/SettingsButton.h"
#include "ui/SpriteRendererAnimation.h"
#include "ui/TextAnimation.h"
#include "ui/UIButton.h"
#include "ui/Window.h"
#include "ui/WindowsController.h"

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Templates.h"
#include "engine/Text.h"

#include "engine/TempFolder.h"
#include "game/GameTestHelper.h"
#include "game/audio/SoundPoolProbe.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using Core::Configs::EnumName;
using Core::Configs::WindowType;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

// Does nothing when shown or closed, so an opened window adds no steps of its own to the recorded
// list.
class PlainWindow final : public Core::Game::UI::Window {
protected:
    void OnShow(const Core::Game::UI::WindowArguments&) override {}
    void OnClose() override {}
};

// Registered during static initialisation, before a test body runs. The name must match the Origin
// given in the fixture's window config.
const Engine::TemplateRegistrar pauseTemplate("Tests/ButtonsPauseWindow", [](Engine::GameObject& root) {
    root.AddComponent<PlainWindow>();
});
const Engine::TemplateRegistrar settingsTemplate("Tests/ButtonsSettingsWindow", [](Engine::GameObject& root) {
    root.AddComponent<PlainWindow>();
});

// Turns the state of the tap sound into words, so a recorded step also tells whether the sound had
// started by then.
std::string Heard() { return SoundPoolProbe::IsPlaying("Sounds/tap") ? "tap heard" : "silent"; }

// Collects what happens during a press in order; the window event and the added listener write to
// the same list.
struct Steps final {
    std::vector<std::string> list;
    void OnShow(const Core::Events::ShowWindow& e) {
        list.push_back(std::string("opens ") + EnumName(e.Type) + ", " + Heard());
    }
};

class InterfaceComponentsTest : public testing::Test {
protected:
    InterfaceComponentsTest() {
        world = &game.Start();
        // Replaced after the start and before a window opens. The two entries are the kinds that
        // the exit and settings buttons ask for.
        Core::Configs::ConfigHolder::Instance->WindowsConfig() = nlohmann::json::parse(R"({"windows": [
            {"WindowType": "PAUSE_WINDOW", "Origin": "Tests/ButtonsPauseWindow"},
            {"WindowType": "SETTINGS", "Origin": "Tests/ButtonsSettingsWindow"}]})")
                                                                     .get<Core::Configs::WindowsConfig>();
    }

    // The canvas carries the world position and the label hangs below it, so a test can tell the
    // label's own movement from the place where it stands.
    Engine::Text* MakeText(Engine::Vector3 at) {
        Engine::GameObject* canvas = Engine::GameObject::Create("TextCanvas");
        canvas->AddComponent<Engine::Canvas>(Engine::Canvas::RenderMode::WorldSpace);
        canvas->GetTransform().SetPosition(at);
        Engine::GameObject* label = Engine::GameObject::Create("Warning", &canvas->GetTransform());
        label->AddComponent<Engine::RectTransform>(Engine::Vector2{400, 60});
        return label->AddComponent<Engine::Text>();
    }

    Steps steps; // outlives the game, whose end drops its subscriptions
    TempFolder folder;
    TestGame game{folder.Path() / "prefs.json"};
    // Belongs to the game; set once it has started.
    Engine::World* world = nullptr;
};

TEST_F(InterfaceComponentsTest, APressRunsTheButtonsOwnActionThenTheTapThenTheAddedListeners) {
    struct Case {
        const char* name;
        std::function<void(Engine::GameObject&)> add;
        std::vector<std::string> steps;
    };
    // "Silent" at the window event and "tap heard" at the listener together fix the order: own
    // action, then sound, then listeners. The plain button has no action, so only the listener's
    // step is left.
    const std::vector<Case> cases = {
        {"settings",
         [](Engine::GameObject& o) { o.AddComponent<Core::Game::UI::SettingsButton>(); },
         {"opens SETTINGS, silent", "window listener, tap heard"}},
        {"exit",
         [](Engine::GameObject& o) { o.AddComponent<Core::Game::UI::ExitButton>(); },
         {"opens PAUSE_WINDOW, silent", "window listener, tap heard"}},
        {"plain",
         [](Engine::GameObject& o) { o.AddComponent<Core::Game::UI::UIButton>(); },
         {"window listener, tap heard"}},
    };
    // Subscribed once for all cases, which is why the list is cleared at the start of each.
    Core::Events::EventManager::Subscribe(
        &steps, Core::Events::Action<Core::Events::ShowWindow>(&Steps::OnShow, &steps));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        steps.list.clear();
        Engine::GameObject* object = Engine::GameObject::Create(c.name);
        auto* press = object->AddComponent<Engine::Button>();
        c.add(*object);
        // Fetched through the common base class, so one path serves all three buttons.
        object->GetComponent<Core::Game::UI::CustomButton>()->AddListener(
            [this] { steps.list.push_back("window listener, " + Heard()); });
        press->Press();
        EXPECT_THAT(steps.list, ElementsAreArray(c.steps));
        // The next case expects silence at its window event, so the window is closed and the tap
        // is given ten ticks to end.
        Core::Game::UI::WindowsController::Instance->CloseAllWindows();
        world->Run(10);
    }
}

TEST_F(InterfaceComponentsTest, AWarningTextShowsOneTextAtATimeAtFullSpeedWhilePaused) {
    for (bool isDinamicObject : {false, true}) {
        SCOPED_TRACE(isDinamicObject ? "moves with its parent" : "goes back");
        Engine::Text* text = MakeText({3, 1, 0});
        auto* warning = text->GetGameObject().AddComponent<TD::Game::UI::TextAnimation>(text);
        warning->isDinamicObject = isDinamicObject;
        Engine::Transform& transform = text->GetTransform();
        // The text is invisible as soon as the component is added, before a first show.
        EXPECT_EQ(text->GetColor(), Engine::Color::Clear());

        // Stops scaled time for the whole show; the changes below can then only come from real
        // time.
        world->timeScale = 0;
        warning->Show("not enough coins");
        // 0.2 s are 12 ticks, so the 13th is the first one safely past the fade-in.
        world->Run(13);
        EXPECT_EQ(text->GetColor(), warning->activeColor) << "lit after 0.2 s of real time";
        warning->Show("immune");
        world->Run(60);
        EXPECT_EQ(text->GetText(), "not enough coins") << "a request during a show is dropped";
        // 73 ticks in, about 1.2 s, the text is still held at its raised position.
        EXPECT_EQ(transform.GetLocalPosition(), warning->punchPosition);

        // 13 + 60 + 55 = 128 ticks, a little over 2.1 s, which is when the show is over.
        world->Run(55);
        EXPECT_EQ(text->GetColor(), Engine::Color::Clear());
        // The one that moves with its parent stays raised, two units above the canvas at (3, 1);
        // the other returns to where it began.
        const Engine::Vector3 rest = isDinamicObject ? Engine::Vector3{3, 3, 0} : Engine::Vector3{3, 1, 0};
        EXPECT_EQ(transform.GetPosition(), rest);
        warning->Show("immune");
        EXPECT_EQ(text->GetText(), "immune") << "after 2.1 s a new show starts";
        // The second show is still running, so the object is destroyed and a tick is run before
        // the next case makes its own text.
        world->timeScale = 1;
        Engine::Destroy(&text->GetGameObject());
        world->Tick();
    }
}

TEST_F(InterfaceComponentsTest, FrameAnimationsLoopOnScaledTimeAndRestartFromTheFirstFrame) {
    const std::vector<Engine::Sprite> frames = {Engine::Sprite("Art/Icons/a.svg"),
                                                Engine::Sprite("Art/Icons/b.svg"),
                                                Engine::Sprite("Art/Icons/c.svg")};
    // Both components share the animation's base type but draw through different renderers, so
    // each case brings its own way of reading the sprite shown.
    struct Case {
        const char* name;
        std::function<TD::Game::UI::SpriteAnimation*(Engine::GameObject&)> add;
        std::function<std::string(Engine::GameObject&)> shown;
    };
    const std::vector<Case> cases = {
        {"image",
         [](Engine::GameObject& o) {
             return o.AddComponent<TD::Game::UI::ImageAnimation>(o.AddComponent<Engine::Image>());
         },
         [](Engine::GameObject& o) { return o.GetComponent<Engine::Image>()->GetSprite().path; }},
        {"sprite",
         [](Engine::GameObject& o) {
             return o.AddComponent<TD::Game::UI::SpriteRendererAnimation>(
                 o.AddComponent<Engine::SpriteRenderer>());
         },
         [](Engine::GameObject& o) { return o.GetComponent<Engine::SpriteRenderer>()->GetSprite().path; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::GameObject* object = Engine::GameObject::Create(c.name);
        TD::Game::UI::SpriteAnimation* animation = c.add(*object);
        // Set before Play, which shows the first frame at once, without waiting for a tick.
        animation->sprites = frames;
        std::vector<std::string> seen;
        animation->Play();
        EXPECT_EQ(c.shown(*object), "Art/Icons/a.svg");
        // Frames change every 24 ticks; look just after each change and again just before the next.
        world->Run(2);
        // Changes fall on ticks 24, 48, 72 and 96. Round n looks at ticks 2 + 24n and 22 + 24n,
        // just inside both ends of a frame; the fourth look finds the first sprite again and
        // proves the loop.
        for (int step = 0; step < 4; ++step) {
            seen.push_back(c.shown(*object));
            world->Run(20);
            EXPECT_EQ(c.shown(*object), seen.back()) << "a frame holds for 0.4 s";
            world->Run(4);
        }
        EXPECT_THAT(seen,
                    ElementsAre("Art/Icons/a.svg", "Art/Icons/b.svg", "Art/Icons/c.svg", "Art/Icons/a.svg"));

        // The loop above ended at tick 98, just past the change at 96, so the second sprite is
        // showing. At normal speed sixty more ticks would pass two further changes.
        world->timeScale = 0;
        world->Run(60);
        EXPECT_EQ(c.shown(*object), "Art/Icons/b.svg") << "a paused game holds the frame";
        world->timeScale = 1;

        // Disable switches the whole object off and Play switches it on again, so no separate
        // activation is needed.
        animation->Disable();
        EXPECT_FALSE(object->ActiveSelf());
        animation->Play();
        EXPECT_TRUE(object->ActiveSelf());
        EXPECT_EQ(c.shown(*object), "Art/Icons/a.svg");
        // One change falls within 25 ticks. If the loop from before Disable were still running, it
        // would move the frame as well.
        world->Run(25);
        EXPECT_EQ(c.shown(*object), "Art/Icons/b.svg") << "one loop after a restart, not two";
    }
}

TEST_F(InterfaceComponentsTest, ThePlayButtonSwellsOnceEveryPulseAndComesBack) {
    Engine::GameObject* button = Engine::GameObject::Create("PlayButton");
    button->AddComponent<TD::Game::UI::PlayButtonAnimation>();
    for (int pulse = 0; pulse < 2; ++pulse) {
        // Reset for each pulse, so the second one has to swell by itself and can't pass on the
        // first one's peak.
        float largest = 0;
        // 72 ticks, or 1.2 s, span one whole pulse: the peak lies inside the window and the scale
        // is back near 1 at its end.
        for (int tick = 0; tick < 72; ++tick) {
            world->Tick();
            largest = std::max(largest, button->GetTransform().GetLocalScale().x);
        }
        // The punch of the engine damps its single swell, so it peaks short of the full 0.3.
        EXPECT_GT(largest, 1.1f);
        EXPECT_LE(largest, 1.3f);
        EXPECT_NEAR(button->GetTransform().GetLocalScale().x, 1, 0.02f);
    }
}

} // namespace
