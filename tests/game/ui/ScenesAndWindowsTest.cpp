/*
 * Drives windows and scene switches through the running game's controllers and checks the order of
 * what they announce. The fixture points the windows config at test windows, then subscribes a
 * recorder to the window events, SceneChanged and the scene-loaded notice, so everything lands in
 * one list. A case sends requests, lets the world tick and compares that list, the canvas or the
 * log with what it expects. The recorder is attached only after the warm-up switches, so their
 * steps do not appear in it.
 */
#include "configs/ConfigHolder.h"
#include "configs/WindowsConfig.h"
#include "core/EventManager.h"
#include "core/GameEvents.h"
#include "level/LevelController.h"
#include "ui/ScenesController.h"
#include "ui/Window.h"
#include "ui/WindowsController.h"

#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/World.h"

#include "engine/TempFolder.h"
#include "game/GameTestHelper.h"

#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using Core::Configs::EnumName;
using Core::Configs::SceneType;
using Core::Configs::WindowType;
using Core::Game::ScenesController;
using Core::Game::UI::WindowsController;
using testing::ElementsAre;

namespace {

// Remembers its arguments and its clean-up; a level to offer is refused, as a real window refuses the
// arguments it cannot use.
class TestWindow final : public Core::Game::UI::Window {
public:
    Core::Game::UI::WindowArguments shownWith;
    // Static because the count is read after the windows themselves have been closed. The
    // fixture's constructor sets it back to 0 for each case.
    static inline int closed = 0;

protected:
    void OnShow(const Core::Game::UI::WindowArguments& arguments) override {
        // The exception leaves through ShowWindow to its caller, and shownWith keeps its default
        // since it is assigned only afterwards.
        if (std::holds_alternative<Core::Game::UI::StartLevelWindowArguments>(arguments))
            throw std::runtime_error("no level to offer here");
        shownWith = arguments;
    }
    void OnClose() override { ++closed; }
};

// The registered names match the "Origin" values in the fixture's config. The part after the slash
// is the name under which Open finds the window in the world.
const Engine::TemplateRegistrar pauseTemplate("Tests/PauseWindow", [](Engine::GameObject& root) {
    root.AddComponent<TestWindow>();
});
const Engine::TemplateRegistrar settingsTemplate("Tests/SettingsWindow", [](Engine::GameObject& root) {
    root.AddComponent<TestWindow>();
});

// Writes the switch as it happens: window events, scene loads and SceneChanged with the scenes loaded then.
// A load's completion action runs before the scene-loaded notice, so SceneChanged comes before the target's
// "loaded" step.
struct Recorder final {
    std::vector<std::string> steps;
    void OnShow(const Core::Events::ShowWindow& e) {
        steps.push_back(std::string("ShowWindow ") + EnumName(e.Type));
    }
    void OnClose(const Core::Events::CloseWindow& e) {
        steps.push_back(std::string("CloseWindow ") + EnumName(e.Type));
    }
    void OnSceneChanged(const Core::Events::SceneChanged& e) {
        std::string loaded;
        // Each name gets a space in front, so with only the map loaded the step reads
        // "SceneChanged MAP over Map". A loading scene still present would appear in the same
        // string and fail the comparison.
        for (Engine::Scene* scene : Engine::World::Current().LoadedScenes())
            loaded += " " + scene->GetName();
        steps.push_back(std::string("SceneChanged ") + EnumName(e.SceneType) + " over" + loaded);
    }
};

class ScenesAndWindowsTest : public testing::Test {
protected:
    ScenesAndWindowsTest() {
        Engine::Log::SetSink([this](Engine::LogLevel, std::string_view line) { log.emplace_back(line); });
        world = &game.Start();
        // The level scene opens the default level when none is loaded yet; with one loaded it only shows it.
        // So a level is played once, and the cases start back on the map.
        Core::Game::LevelController::Instance->LoadLevel(
            Core::Configs::ConfigHolder::Instance->LevelsConfig().GetLevelInfoById("000"));
        world->Run(8);
        ScenesController::Instance->LoadMap();
        world->Run(8);
        // Replaces the shipped windows once the game has started. WIN_WINDOW and
        // START_LEVEL_WINDOW share the pause template, so Open finds them as "PauseWindow" too.
        Core::Configs::ConfigHolder::Instance->WindowsConfig() = nlohmann::json::parse(R"({"windows": [
            {"WindowType": "PAUSE_WINDOW", "Origin": "Tests/PauseWindow"},
            {"WindowType": "SETTINGS", "Origin": "Tests/SettingsWindow"},
            {"WindowType": "WIN_WINDOW", "Origin": "Tests/PauseWindow"},
            {"WindowType": "START_LEVEL_WINDOW", "Origin": "Tests/PauseWindow"}]})")
                                                                     .get<Core::Configs::WindowsConfig>();
        using namespace Core::Events;
        EventManager::Subscribe(&recorder, Action<ShowWindow>(&Recorder::OnShow, &recorder));
        EventManager::Subscribe(&recorder, Action<CloseWindow>(&Recorder::OnClose, &recorder));
        EventManager::Subscribe(&recorder, Action<SceneChanged>(&Recorder::OnSceneChanged, &recorder));
        world->AddSceneLoadedListener([this](Engine::Scene& scene, Engine::LoadSceneMode) {
            recorder.steps.push_back("loaded " + scene.GetName());
        });
        TestWindow::closed = 0;
    }
    // The sink writes to log, which is declared after game and so destroyed before it. With the
    // sink still set, a line logged while the game ends would go to a vector that no longer
    // exists.
    ~ScenesAndWindowsTest() override { Engine::Log::SetSink({}); }

    static WindowsController& Windows() { return *WindowsController::Instance; }
    static ScenesController& Scenes() { return *ScenesController::Instance; }
    // Every type but SETTINGS leads to the pause template. The result of Find is used at once, so
    // call this only while such a window is open.
    TestWindow* Open(WindowType type) {
        return world->Find(type == WindowType::SETTINGS ? "SettingsWindow" : "PauseWindow")
            ->GetComponent<TestWindow>();
    }
    // Windows on the current scene's "UI" canvas, whatever else the canvas carries.
    size_t WindowsOnCanvas() const {
        return world->FindWithTag("UI")->GetComponentsInChildren<TestWindow>(true).size();
    }
    // Everything but MAP loads the game, so only MAP and GAME are meaningful arguments.
    void Request(SceneType type) { type == SceneType::MAP ? Scenes().LoadMap() : Scenes().LoadGame(); }

    Recorder recorder; // outlives the game, whose end drops its subscriptions
    // Declared before game, whose prefs path is built from it; game is therefore also destroyed
    // first, while the folder is still there.
    TempFolder folder;
    TestGame game{folder.Path() / "prefs.json"};
    Engine::World* world = nullptr;
    std::vector<std::string> log;
};

TEST_F(ScenesAndWindowsTest, ASwitchClosesTheWindowsFirstAndAnnouncesTheTargetOnceItIsAlone) {
    // GAME comes first because the fixture leaves the world on the map; the second round then
    // switches back.
    for (SceneType target : {SceneType::GAME, SceneType::MAP}) {
        SCOPED_TRACE(EnumName(target));
        recorder.steps.clear();
        Windows().ShowWindow(WindowType::PAUSE_WINDOW);
        Windows().ShowWindow(WindowType::SETTINGS);
        // The checks right after this run without a tick in between: the new type is reported and
        // the windows are closed within the call itself.
        Request(target);
        EXPECT_EQ(Scenes().CurrentSceneType(), target) << "reported while the loading scene is on its way";
        EXPECT_FALSE(Windows().HasAnyOpenedWindow());
        world->Tick();
        EXPECT_EQ(Scenes().CurrentSceneType(), target);
        world->Run(5);
        const std::string name = target == SceneType::GAME ? "Game" : "Map";
        // Windows close in the reverse order of opening and before the first load. Only the
        // target's name follows "over", so the loading scene is already gone when SceneChanged is
        // sent.
        EXPECT_THAT(recorder.steps,
                    ElementsAre("ShowWindow PAUSE_WINDOW", "ShowWindow SETTINGS", "CloseWindow SETTINGS",
                                "CloseWindow PAUSE_WINDOW", "loaded Loading",
                                "SceneChanged " + std::string(EnumName(target)) + " over " + name,
                                "loaded " + name));
    }
    // Two windows in each of two rounds give four OnClose calls.
    EXPECT_EQ(TestWindow::closed, 4);
}

// A second tap while a switch is under way replaces its target: one SceneChanged, for the latest one.
TEST_F(ScenesAndWindowsTest, ALaterRequestReplacesThePendingTarget) {
    struct Case {
        const char* name;
        int ticksBetween; // 0: before the loading scene is in; 1: while the first target is loading
        SceneType first, second;
        std::vector<std::string> steps;
    };
    // Asking again for the target already being loaded starts nothing new, so the third case reads
    // like a single switch. In the last case the map still finishes loading but is not announced,
    // since GAME has replaced it; the loading scene then comes in a second time on the way to the
    // game.
    const std::vector<Case> cases = {
        {"same tick",
         0,
         SceneType::GAME,
         SceneType::MAP,
         {"loaded Loading", "SceneChanged MAP over Map", "loaded Map"}},
        {"double tap",
         0,
         SceneType::GAME,
         SceneType::GAME,
         {"loaded Loading", "SceneChanged GAME over Game", "loaded Game"}},
        {"same target while it loads",
         1,
         SceneType::GAME,
         SceneType::GAME,
         {"loaded Loading", "SceneChanged GAME over Game", "loaded Game"}},
        {"other target while the first loads",
         1,
         SceneType::MAP,
         SceneType::GAME,
         {"loaded Loading", "loaded Map", "loaded Loading", "SceneChanged GAME over Game", "loaded Game"}},
    };
    // All cases share one world, so each starts where the one before ended: the second on the map,
    // the third and fourth in the game.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.steps.clear();
        Request(c.first);
        // With 0 no tick passes, so both requests arrive before any scene has loaded.
        world->Run(c.ticksBetween);
        Request(c.second);
        EXPECT_EQ(Scenes().CurrentSceneType(), c.second);
        world->Run(8);
        EXPECT_EQ(recorder.steps, c.steps);
    }
}

TEST_F(ScenesAndWindowsTest, ATargetWithoutASceneLoadsNothingAndKeepsTheCurrentType) {
    Scenes().LoadGame();
    world->Run(5);
    // Done only once the game scene is up, because the new dictionary names nothing but the
    // loading scene; LoadMap then has a type it cannot resolve.
    Core::Configs::ConfigHolder::Instance->ScenesConfig() =
        nlohmann::json::parse(R"({"scenesDict": [{"key": "LOADING", "value": "Loading"}]})")
            .get<Core::Configs::ScenesConfig>();
    recorder.steps.clear();
    Windows().ShowWindow(WindowType::PAUSE_WINDOW);
    try {
        Scenes().LoadMap();
        FAIL() << "a scene type without a scene was loaded";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "cant find scene by scene type MAP");
    }
    world->Run(5);
    EXPECT_EQ(Scenes().CurrentSceneType(), SceneType::GAME);
    // The window closes even though the load is refused, because closing comes before the scene
    // lookup. There is no "loaded" or SceneChanged step, so not even the loading scene was
    // entered.
    EXPECT_THAT(recorder.steps, ElementsAre("ShowWindow PAUSE_WINDOW", "CloseWindow PAUSE_WINDOW"));
}

TEST_F(ScenesAndWindowsTest, OpeningAnOpenWindowAgainIsLoggedAndIgnored) {
    Windows().ShowWindow(Core::Game::UI::WinWindowArguments{1});
    // Leaves only what the second ShowWindow logs for the comparison.
    log.clear();
    Windows().ShowWindow(Core::Game::UI::WinWindowArguments{2});
    EXPECT_THAT(log, ElementsAre("window WIN_WINDOW is already opened"));
    EXPECT_THAT(recorder.steps, ElementsAre("ShowWindow WIN_WINDOW"));
    ASSERT_EQ(WindowsOnCanvas(), 1u);
    // Still 1 from the first call: the second one neither made another window nor passed its
    // argument on to the open one.
    EXPECT_EQ(std::get<Core::Game::UI::WinWindowArguments>(Open(WindowType::WIN_WINDOW)->shownWith).starIndex,
              1);
}

TEST_F(ScenesAndWindowsTest, ClosingTakesOneWindowAndCloseAllTakesEveryOne) {
    Windows().ShowWindow(WindowType::PAUSE_WINDOW);
    Windows().ShowWindow(WindowType::SETTINGS);
    Engine::Transform& canvas = world->FindWithTag("UI")->GetTransform();
    EXPECT_EQ(&canvas.GetChild(canvas.ChildCount() - 1).GetGameObject(),
              &Open(WindowType::SETTINGS)->GetGameObject())
        << "the later window is drawn above";

    try {
        Windows().CloseWindow(WindowType::WIN_WINDOW);
        FAIL() << "closed a window that was never opened";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "cant close window WIN_WINDOW, instance not created");
    }
    Windows().CloseWindow(WindowType::SETTINGS);
    world->Tick();
    EXPECT_TRUE(Windows().HasAnyOpenedWindow());
    EXPECT_EQ(WindowsOnCanvas(), 1u);
    EXPECT_NE(Open(WindowType::PAUSE_WINDOW), nullptr);

    Windows().ShowWindow(WindowType::SETTINGS);
    Windows().CloseAllWindows();
    // Read before the tick: the controller counts its windows as closed within the call, while the
    // objects on the canvas are counted only after a tick.
    EXPECT_FALSE(Windows().HasAnyOpenedWindow());
    world->Tick();
    EXPECT_EQ(WindowsOnCanvas(), 0u);
    // SETTINGS was closed twice, once alone and once with the rest, and PAUSE_WINDOW once.
    EXPECT_EQ(TestWindow::closed, 3);
    EXPECT_THAT(recorder.steps,
                ElementsAre("ShowWindow PAUSE_WINDOW", "ShowWindow SETTINGS", "CloseWindow SETTINGS",
                            "ShowWindow SETTINGS", "CloseWindow SETTINGS", "CloseWindow PAUSE_WINDOW"));
    Windows().CloseAllWindows();
    EXPECT_EQ(recorder.steps.size(), 6u) << "nothing open, nothing closed";
}

TEST_F(ScenesAndWindowsTest, AWindowThatRefusesItsArgumentIsNotLeftOpen) {
    EXPECT_THROW(Windows().ShowWindow(Core::Game::UI::StartLevelWindowArguments{
                     Core::Configs::ConfigHolder::Instance->LevelsConfig().GetLevelInfoById("001"), true}),
                 std::runtime_error);
    world->Tick();
    EXPECT_FALSE(Windows().HasAnyOpenedWindow());
    EXPECT_EQ(WindowsOnCanvas(), 0u);
    // No ShowWindow event goes out for a refused window, so listeners are never told of an opening
    // that has no matching close.
    EXPECT_TRUE(recorder.steps.empty());
    // A later window opens normally, so the refusal left nothing behind that blocks the
    // controller.
    Windows().ShowWindow(Core::Game::UI::WinWindowArguments{2});
    EXPECT_TRUE(Windows().HasAnyOpenedWindow());
}

TEST_F(ScenesAndWindowsTest, AfterASwitchWindowsAndViewsGoOnTheNewScenesCanvases) {
    Windows().ShowWindow(WindowType::PAUSE_WINDOW);
    // Held as a Ref, not a raw pointer: after the switch it must compare equal to nullptr, which
    // shows that the map's canvas is gone and that the next window needs a new one.
    Engine::Ref<Engine::GameObject> mapCanvas = world->FindWithTag("UI");
    EXPECT_EQ(Windows().DinamicCanvas(), nullptr) << "the map has no field views";
    Scenes().LoadGame();
    world->Run(5);
    EXPECT_EQ(mapCanvas, nullptr);

    Windows().ShowWindow(WindowType::PAUSE_WINDOW);
    Engine::Transform* parent = Open(WindowType::PAUSE_WINDOW)->GetTransform().GetParent();
    ASSERT_NE(parent, nullptr);
    EXPECT_TRUE(parent->GetGameObject().CompareTag("UI"));
    // The tag alone would not do, as both scenes have a canvas tagged "UI"; the scene's name tells
    // which of them the window went to.
    EXPECT_EQ(parent->GetGameObject().GetScene()->GetName(), "Game");
    Engine::Transform* dinamic = Windows().DinamicCanvas();
    ASSERT_NE(dinamic, nullptr);
    EXPECT_TRUE(dinamic->GetGameObject().CompareTag("UI_DINAMIC"));
    EXPECT_EQ(dinamic->GetGameObject().GetScene()->GetName(), "Game");
}

} // namespace
