/*
 * Checks the HUD on a real level scene in two ways. One fixture presses its buttons and fires
 * events, then reads the texts, colours and time scale that follow. The other loads levels at
 * several screen sizes and compares the screen rectangles of the controls with tower places, roads
 * and the screen's edges, all in pixels, so world positions go through the camera first. The
 * screen size is set before a level is loaded, and it is shared state that has to be put back
 * afterwards.
 */
#include "game/level/LevelFixture.h"

#include "boosters/BoostersController.h"
#include "economy/BalanceController.h"
#include "economy/LevelBalanceController.h"
#include "hud/PlayPauseButton.h"
#include "hud/SpeedupButton.h"
#include "level/EnemySpawnPoint.h"
#include "towers/BuyTowerButton.h"
#include "towers/Tower.h"
#include "towers/TowerPivot.h"
#include "ui/WindowsController.h"

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/Physics2D.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace {

using Core::Events::EventManager;
using nlohmann::json;

// The level scene with its HUD, on a level of two waves of one imp each: a wave completes as soon as its
// one enemy is out.
class LevelHudTest : public LevelFixture {
protected:
    void SetUp() override {
        Load(MakeLevel(json::array({{{"isQueue", true}, {"wavesInfo", {Entry("VAR2_EASY", 1)}}},
                                    {{"isQueue", true}, {"wavesInfo", {Entry("VAR2_EASY", 1)}}}})));
        EventManager::Subscribe(this,
                                Core::Events::Action<Core::Events::SetPause>(&LevelHudTest::OnPause, this));
    }

    // A missing object fails the test by name instead of crashing on a null pointer. A hidden
    // object is not found either, so it has to be fetched while it is still active.
    static Engine::GameObject& Hud(const char* name) {
        Engine::GameObject* object = Engine::Find(name);
        if (!object) throw std::runtime_error(std::string("no HUD object ") + name);
        return *object;
    }
    static std::string TextOf(const char* name) {
        // Reads the first text under the object, so a widget's value must come before any other
        // text it has.
        return Hud(name).GetComponentInChildren<Engine::Text>()->GetText();
    }
    void StepUntilWaveCompletes() {
        // Waits for one more completed wave than there were at the call, so it can be used again
        // for the second wave.
        const size_t seen = completeWaves.size();
        // The limit of 3600 ticks turns a wave that never ends into a failure and not a hang.
        for (int i = 0; i < 3600 && completeWaves.size() == seen; ++i)
            Step();
        // A fatal assertion leaves only this helper; the calling test goes on after it.
        ASSERT_GT(completeWaves.size(), seen) << "the wave never completed";
    }
    void OnPause(const Core::Events::SetPause& e) { pauses.push_back(e.IsPause); }

    std::vector<bool> pauses;
};

TEST_F(LevelHudTest, TheStartWaveButtonHidesDuringEachWaveAndStaysHiddenAfterTheLast) {
    // Found while active; it is the same object whenever it is hidden.
    Engine::GameObject& button = Hud("PlayPauseButton");
    // Kept as a pointer because the glow is read again below while its button is hidden.
    auto* glow = button.GetComponentInChildren<Engine::Image>();
    EXPECT_TRUE(button.ActiveSelf());
    EXPECT_EQ(TextOf("WavesDescription"), "Wave 1 / 2");
    // Half a minute is not needed: the fade must show within 30 ticks.
    Step(30);
    EXPECT_LT(glow->GetColor().a, 1.0f) << "the glow fades while the button waits";

    button.GetComponent<Engine::Button>()->Press();
    EXPECT_FALSE(button.ActiveSelf());
    EXPECT_TRUE(Level().IsWaveStarted());
    EXPECT_EQ(glow->GetColor().a, 1.0f) << "the glow stops at full colour";
    StepUntilWaveCompletes();
    EXPECT_TRUE(button.ActiveSelf());
    EXPECT_FALSE(button.GetComponent<TD::Game::UI::PlayPauseButton>()->IsPlaying());

    button.GetComponent<Engine::Button>()->Press();
    EXPECT_EQ(TextOf("WavesDescription"), "Wave 2 / 2");
    StepUntilWaveCompletes();
    // With two waves, the second completion carries the last-wave flag, and this time the button
    // must not come back.
    EXPECT_TRUE(completeWaves.back().isLast);
    EXPECT_FALSE(button.ActiveSelf());
}

TEST_F(LevelHudTest, SpeedUpGivesSixSilentlyAndThePressBackGivesOneWithResume) {
    Engine::GameObject& button = Hud("SpeedupButton");
    auto* image = button.GetComponent<Engine::Image>();
    // The presses are told apart by their events: going from 1 to 6 fires none, and going back to
    // 1 fires a single one with false, which means resume.
    pauses.clear();

    button.GetComponent<Engine::Button>()->Press();
    EXPECT_EQ(Engine::Time::GetTimeScale(), 6.0f);
    EXPECT_TRUE(pauses.empty());
    // The button is tinted grey for as long as the speed-up is on, and is white again after the
    // second press.
    EXPECT_EQ(image->GetColor(), Engine::Color(0.5f, 0.5f, 0.5f, 1));

    button.GetComponent<Engine::Button>()->Press();
    EXPECT_EQ(Engine::Time::GetTimeScale(), 1.0f);
    EXPECT_EQ(pauses, std::vector<bool>{false});
    EXPECT_EQ(image->GetColor(), Engine::Color::White());
}

TEST_F(LevelHudTest, TheValuesFollowTheirEventsAndTheStarsTheStarIndex) {
    EXPECT_EQ(TextOf("CoinsWidget"), "100");
    // The starting lives come from the configuration, so a change of balance does not break the
    // test.
    EXPECT_EQ(TextOf("LivesWidget"),
              std::to_string(Core::Configs::ConfigHolder::Instance->LevelLivesConfig().TotalLives()));
    // The events are fired by hand with no change to the balances behind them, so the labels can
    // show 37, 12 and 60 only by taking the values from the events.
    EventManager::Fire(Core::Events::LevelBalanceChange(37));
    EventManager::Fire(Core::Events::BalanceChange(Core::Configs::PriceInfo(0, 12)));
    EventManager::Fire(Core::Events::LevelLivesChange(60, 1));
    EXPECT_EQ(TextOf("CoinsWidget"), "37");
    EXPECT_EQ(TextOf("CrystalsWidget"), "12");
    EXPECT_EQ(TextOf("LivesWidget"), "60");

    std::vector<bool> shown;
    const Engine::Transform& lives = Hud("LivesWidget").GetTransform();
    // Walks the children directly, since a star that is off is inactive and a search by name would
    // miss it.
    for (size_t i = 0; i < lives.ChildCount(); ++i)
        if (Engine::GameObject& child = lives.GetChild(i).GetGameObject(); child.GetName() == "Star")
            shown.push_back(child.ActiveSelf());
    // The star index counts from zero: index 1 lights stars 0 and 1 and leaves the third off.
    EXPECT_EQ(shown, (std::vector<bool>{true, true, false}));
}

TEST_F(LevelHudTest, TheCheatPanelIsGoneOnTheFirstFrame) { EXPECT_EQ(Engine::Find("CheatPanel"), nullptr); }

// Every shipped level at every shape from 4:3 to 21:9 and on a phone held upright: nothing of the HUD, the
// booster buttons and the wave preview included, lies over a tower place (with the tower that may stand on
// it) or the road where it runs on past the field, so a tap meant for the field always reaches it; and
// nothing of it is cut off by the screen's edge.
class HudLayoutTest : public LevelFixture {
protected:
    // The size outlives the fixture, so it goes back to 1280 × 720 for the tests that follow.
    ~HudLayoutTest() override { Engine::Screen::SetSize(1280, 720); }

    // Screen rectangles of what the interface draws over the field.
    static std::vector<std::pair<std::string, Engine::Rect>> Controls() {
        std::vector<std::pair<std::string, Engine::Rect>> controls;
        // Both roots must be present and active in the level, as the result of the search is used
        // unchecked. Graphics that are inactive or fully transparent are left out because nothing
        // of them is seen.
        for (const char* name : {"Hud", "BoostersUIPanel"})
            for (Engine::Graphic* graphic : Engine::Find(name)->GetComponentsInChildren<Engine::Graphic>())
                if (graphic->IsActiveAndEnabled() && graphic->GetColor().a > 0)
                    controls.emplace_back(
                        graphic->GetGameObject().GetName(),
                        graphic->GetGameObject().GetComponent<Engine::RectTransform>()->GetScreenRect());
        return controls;
    }
    // Expects the lower left and the upper right corner in world units; swapped corners would give
    // a negative width or height, and the overlap test would no longer hold.
    static Engine::Rect ScreenBox(const Engine::Camera& camera, Engine::Vector3 low, Engine::Vector3 high) {
        const Engine::Vector2 a = camera.WorldToScreenPoint(low);
        const Engine::Vector2 b = camera.WorldToScreenPoint(high);
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    // Whether the rectangle comes within `radius` world units of the world point.
    static bool Touches(const Engine::Camera& camera, const Engine::Rect& rect, Engine::Vector3 at,
                        float radius) {
        const Engine::Vector2 centre = camera.WorldToScreenPoint(at);
        // The radius is turned into pixels by projecting a second point that far to the right. At
        // 60 pixels a unit, 0.57 becomes about 34.
        const float reach = camera.WorldToScreenPoint(at + Engine::Vector3(radius, 0, 0)).x - centre.x;
        // Clamping gives the point of the rectangle nearest to the centre, or the centre itself
        // when it lies inside. With a centre at x 80 and a rectangle from 100 to 300, dx is -20;
        // if dy is 0, then 400 is less than 34 squared and the two touch.
        const float dx = centre.x - std::clamp(centre.x, rect.x, rect.x + rect.width);
        const float dy = centre.y - std::clamp(centre.y, rect.y, rect.y + rect.height);
        return dx * dx + dy * dy < reach * reach;
    }
    static bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
        // Strict comparisons, so a control may sit edge to edge with a place.
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }
};

TEST_F(HudLayoutTest, NoControlLiesOverATowerPlaceOrTheRoad) {
    // A place's pad, and above it the tower's tap area once one is built.
    constexpr Engine::Vector2 PlaceLow{-0.65f, -0.45f}, PlaceHigh{0.65f, 1.4f};
    constexpr float RoadHalfWidth = 0.57f;
    auto& wallet = *Core::Game::BalanceController::Instance;
    // Boosters are paid for from this wallet. The money and the selection come before the levels
    // are loaded, so that the booster buttons are part of the layout being checked.
    wallet.AddBalance(Core::Configs::PriceInfo(0, 1000));
    for (auto type : {Core::Configs::BoosterType::BOMB, Core::Configs::BoosterType::FROST,
                      Core::Configs::BoosterType::MAGIC, Core::Configs::BoosterType::PHYSICS})
        Core::Game::BoostersController::Instance->TrySelectBooster(type);

    const std::pair<int, int> sizes[] = {{1280, 720},  {800, 600},   {1024, 768},
                                         {2400, 1080}, {2520, 1080}, {1080, 1920}};
    for (const auto& [width, height] : sizes) {
        // Set before the load, so that the level lays out its HUD for this shape from the start.
        Engine::Screen::SetSize(width, height);
        for (const std::string& id : Core::Configs::ConfigHolder::Instance->LevelsConfig().GetLevelsIds()) {
            SCOPED_TRACE("level " + id + " at " + std::to_string(width) + "x" + std::to_string(height));
            Load(Core::Configs::ConfigHolder::Instance->LevelsConfig().GetLevelInfoById(id));
            const auto controls = Controls();
            // Guards against an empty pass: with no controls found, every loop below would succeed
            // without checking anything.
            ASSERT_GT(controls.size(), 10u);
            const Engine::Camera& camera = *Engine::Camera::Main();
            const Engine::Rect screen{0, 0, static_cast<float>(width), static_cast<float>(height)};
            // Two opposite corners on the screen are enough to prove that the whole rectangle is.
            for (const auto& [name, rect] : controls)
                EXPECT_TRUE(screen.Contains({rect.x, rect.y}) &&
                            screen.Contains({rect.x + rect.width, rect.y + rect.height}))
                    << name << " is cut off";
            // The drawn road, the stretches past the field's edge included.
            for (auto* strip : Engine::Find("Surface")->GetComponentsInChildren<Engine::SpriteRenderer>()) {
                // Only the strips with sorting order 0 are measured; other sprites under the
                // surface are skipped.
                if (strip->GetGameObject().GetName() != "Strip" || strip->GetSortingOrder() != 0) continue;
                const Engine::Transform& t = strip->GetTransform();
                // A strip is centred on its position and runs along its own x axis, so its ends
                // lie half its length away in the direction of its rotation. One 4 units long and
                // turned by 90 degrees reaches from 2 below to 2 above.
                const float half = strip->GetSize().x / 2, angle = t.GetRotation() * Engine::Mathf::Deg2Rad;
                const Engine::Vector3 along(std::cos(angle), std::sin(angle), 0);
                // Points every 0.1 units stand in for the whole strip. With a radius of 0.57 their
                // circles overlap closely, so a control cannot slip between two of them.
                for (const auto& [name, rect] : controls)
                    for (float d = -half; d <= half; d += 0.1f)
                        EXPECT_FALSE(Touches(camera, rect, t.GetPosition() + along * d, RoadHalfWidth))
                            << name << " over the drawn road near " << t.GetPosition().x << ", "
                            << t.GetPosition().y;
            }
            for (auto* place : Engine::Find("Environment")->GetComponentsInChildren<TD::Game::TowerPivot>()) {
                const Engine::Vector3 at = place->GetTransform().GetPosition();
                // A place at (3, 1) covers x 2.35 to 3.65 and y 0.55 to 2.4, reaching further up
                // than down because of the tower.
                const Engine::Rect box = ScreenBox(camera, at + Engine::Vector3(PlaceLow.x, PlaceLow.y, 0),
                                                   at + Engine::Vector3(PlaceHigh.x, PlaceHigh.y, 0));
                for (const auto& [name, rect] : controls)
                    EXPECT_FALSE(Overlap(rect, box)) << name << " over the place at " << at.x << ", " << at.y;
            }
            for (auto* point :
                 Engine::Find("Environment")->GetComponentsInChildren<TD::Game::EnemySpawnPoint>()) {
                const auto& path = point->WayPoints();
                // Written as k + 1 < size, so a path with no points or just one is skipped; size
                // minus one would wrap round on an empty path.
                for (size_t k = 0; k + 1 < path.size(); ++k) {
                    const Engine::Vector3 a = path[k]->GetTransform().GetPosition();
                    const Engine::Vector3 b = path[k + 1]->GetTransform().GetPosition();
                    // Rounding up keeps the samples at most 0.1 apart: a stretch of 0.25 gives 3
                    // steps of about 0.083. Both end points are sampled.
                    const int steps = static_cast<int>(std::ceil(Engine::Vector3::Distance(a, b) / 0.1f));
                    for (int i = 0; i <= steps; ++i) {
                        const Engine::Vector3 c =
                            a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps));
                        for (const auto& [name, rect] : controls)
                            EXPECT_FALSE(Touches(camera, rect, c, RoadHalfWidth))
                                << name << " over the road at " << c.x << ", " << c.y;
                    }
                }
            }
        }
    }
}

} // namespace

namespace {

// Every text drawn, in the level and in its windows, keeps 14 screen pixels on an 800 × 600 window, and
// every window lies wholly on the screen, a phone held upright included.
TEST_F(HudLayoutTest, TextsStayReadableOnASmallWindowAndWindowsFitEveryScreen) {
    using Core::Configs::WindowType;
    // Gathers the offending texts themselves rather than a count, so a failed comparison prints
    // which ones are too small.
    auto smallTexts = [] {
        std::vector<std::string> small;
        for (Engine::Scene* scene : Engine::World::Current().LoadedScenes())
            for (size_t i = 0; i < scene->RootCount(); ++i)
                for (const Engine::Text* text : scene->GetRoot(i).GetComponentsInChildren<Engine::Text>()) {
                    const auto* rect = text->GetGameObject().GetComponent<Engine::RectTransform>();
                    // Texts that are inactive or empty are not drawn, and without a rectangle
                    // there is no scale to measure by.
                    if (!text->IsActiveAndEnabled() || text->GetText().empty() || !rect) continue;
                    // The size on screen is the font size times the pixels per unit: 24 at 0.5
                    // gives 12 and is reported, while 28 gives 14 and passes.
                    if (text->GetFontSize() * rect->ScreenPixelsPerUnit() < 14)
                        small.push_back(text->GetText());
                }
        return small;
    };
    Engine::Screen::SetSize(800, 600);
    Load(Core::Configs::ConfigHolder::Instance->LevelsConfig().GetLevelInfoById("000"));
    Core::Game::LevelBalanceController::Instance->SetCoins(1000);
    auto places = Engine::Find("Environment")->GetComponentsInChildren<TD::Game::TowerPivot>();
    // One place gets a tower and the other keeps its menu open with a button pointed at, so the
    // texts of both are measured together.
    places[1]->Click();
    places[1]->buyButtonsDict.front().second->Click();
    places[0]->Click();
    places[0]->buyButtonsDict.front().second->SetPointed(true); // the range caption
    Step();
    EXPECT_EQ(smallTexts(), std::vector<std::string>{}) << "in the level";

    // Windows that need no arguments hold the empty alternative and are opened by type; the others
    // are opened by their arguments alone.
    struct Opened {
        WindowType type;
        Core::Game::UI::WindowArguments arguments;
    };
    const Opened windows[] = {
        {WindowType::PAUSE_WINDOW, {}},
        {WindowType::SETTINGS, {}},
        {WindowType::WIN_WINDOW, Core::Game::UI::WinWindowArguments{2}},
        {WindowType::LOSE_WINDOW, {}},
        {WindowType::START_LEVEL_WINDOW,
         Core::Game::UI::StartLevelWindowArguments{
             Core::Configs::ConfigHolder::Instance->LevelsConfig().GetLevelInfoById("001"), true}},
    };
    auto& manager = *Core::Game::UI::WindowsController::Instance;
    for (const Opened& window : windows) {
        SCOPED_TRACE(Core::Configs::EnumName(window.type));
        std::visit(
            [&](const auto& arguments) {
                // The choice is made at compile time, so the call that takes arguments is never
                // compiled for the empty alternative.
                if constexpr (std::is_same_v<std::decay_t<decltype(arguments)>, std::monostate>)
                    manager.ShowWindow(window.type);
                else
                    manager.ShowWindow(arguments);
            },
            window.arguments);
        // The window stays open while the screen changes under it, so it has to fit itself anew at
        // each size. The step after the change gives it the tick to do so.
        for (const auto& [width, height] :
             {std::pair{800, 600}, std::pair{1080, 1920}, std::pair{2520, 1080}}) {
            Engine::Screen::SetSize(width, height);
            Step();
            const Engine::Rect screen{0, 0, static_cast<float>(width), static_cast<float>(height)};
            // The first child of the window's object is taken as its panel, so a new child put
            // before it would be measured instead.
            const Engine::Rect panel = manager.TopWindow()
                                           ->GetGameObject()
                                           .GetTransform()
                                           .GetChild(0)
                                           .GetGameObject()
                                           .GetComponent<Engine::RectTransform>()
                                           ->GetScreenRect();
            EXPECT_TRUE(screen.Contains({panel.x, panel.y}) &&
                        screen.Contains({panel.x + panel.width, panel.y + panel.height}))
                << "the window is cut off at " << width << "x" << height;
            // The limit of 14 pixels applies to the small window only; the other sizes are checked
            // for fit.
            if (width == 800) {
                EXPECT_EQ(smallTexts(), std::vector<std::string>{});
            }
        }
        // Closed before the next one opens, so that the top window is the one under test and its
        // texts are not mixed with those of the last.
        manager.CloseWindow(window.type);
        Step();
    }
}

} // namespace
