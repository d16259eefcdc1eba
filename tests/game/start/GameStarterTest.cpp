/*
 * Checks what starting the game does to the stored preferences: a first run, a repeated run, an
 * older or newer stored version, and records that are damaged or name an unknown level. The
 * fixture builds the game without starting it, so a case can write stored text first, call Start
 * and then compare the controllers and the stored text with what it expects. Log lines above Info
 * level are collected on the way, since a clean start must give none and a damaged record exactly
 * one. Cases that loop stop the game after each round and wipe the preferences before the next.
 */
#include "core/GameEvents.h"
#include "core/MigratorController.h"
#include "economy/BalanceController.h"
#include "economy/LevelsProgressController.h"
#include "economy/LocksController.h"
#include "economy/PlayerProgressController.h"

#include "engine/Log.h"

#include "engine/TempFolder.h"
#include "game/GameTestHelper.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using Core::Game::BalanceController;
using Engine::Prefs;
using testing::HasSubstr;

namespace {

class GameStarterTest : public testing::Test {
protected:
    GameStarterTest() {
        // The sink holds a pointer to this fixture, so the destructor has to replace it before the
        // list of warnings is gone.
        Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view line) {
            if (level != Engine::LogLevel::Info) warnings.emplace_back(line);
        });
    }
    ~GameStarterTest() override { Engine::Log::SetSink({}); }

    std::string Stored(const char* key) { return Prefs::GetString(key); }

    // The folder comes first because the game's path is built from it, and it is destroyed after
    // the game.
    TempFolder folder;
    TestGame game{folder.Path() / "prefs.json"};
    std::vector<std::string> warnings;
};

TEST_F(GameStarterTest, FirstRunStoresTheFreshStateAndASecondRunChangesNothing) {
    game.Start();
    EXPECT_EQ(Stored("MIGRATOR_STATE"), R"({"Version":"1.0.5"})");
    EXPECT_EQ(Stored("PLAYER_STATE"), R"({"ActiveLevelId":"000"})");
    // The map records every level it shows; those beyond the first are locked.
    EXPECT_EQ(Stored("LEVELS_STATE"), StoredLevels({{"000", 1, -1}}));
    auto start = Core::Configs::ConfigHolder::Instance->CurrencyConfig().GetStartBalanceValue();
    EXPECT_EQ(BalanceController::Instance->Balance(), start);
    EXPECT_EQ(Stored("BALANCE_STATE"), R"({"Balance":{"HardCurrency":)" + std::to_string(start.HardCurrency) +
                                           R"(,"SoftCurrency":)" + std::to_string(start.SoftCurrency) +
                                           R"(},"StartBalanceApplyed":true})");
    // The whole file is compared, so a second start that granted the start balance again or
    // rewrote any record differently would show.
    std::string firstRun = TempFolder::Read(Prefs::File());
    game.Stop();
    game.Start();
    EXPECT_EQ(TempFolder::Read(Prefs::File()), firstRun);
    EXPECT_TRUE(warnings.empty());
}

// Counts StartGame events from the moment it is subscribed.
struct StartGameCounter final {
    int count = 0;
    void OnStartGame(const Core::Events::StartGame&) { ++count; }
};

TEST_F(GameStarterTest, ASecondStarterStartsNothingAndStartGameFiresOnce) {
    Engine::World& world = game.Start();
    // Subscribed after the first start, whose event has already gone by. The expected count is
    // therefore 0: any event counted here would come from the second starter.
    StartGameCounter counter;
    Core::Events::EventManager::Subscribe(
        &counter, Core::Events::Action<Core::Events::StartGame>(&StartGameCounter::OnStartGame, &counter));
    BalanceController* balance = BalanceController::Instance;
    // Loads the startup scene a second time, which brings another starter with it. The load is
    // asynchronous, so a few frames must run before the result is checked.
    world.LoadSceneAsync(Engine::Scenes::Startup(), Engine::LoadSceneMode::Single);
    world.Run(3);
    // Compares addresses, not values: the controller has to be the very same object, not a fresh
    // one with an equal balance.
    EXPECT_EQ(BalanceController::Instance.Get(), balance);
    size_t starters = 0;
    for (Engine::GameObject* object : world.FindAllWithTag("Untagged"))
        if (object->GetComponent<Core::Game::GameStarter>()) ++starters;
    EXPECT_EQ(starters, 1u);
    EXPECT_EQ(counter.count, 0);
}

TEST_F(GameStarterTest, AControllerTypeCannotBeCreatedTwice) {
    game.Start();
    try {
        // The constructor throws, so this object never comes into being and the running instance
        // stays registered.
        BalanceController second;
        FAIL() << "a second BalanceController was created";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "StateController<BalanceController>. Instance already created!");
    }
}

TEST_F(GameStarterTest, AnOlderStoredVersionErasesEverythingBeforeTheOthersLoad) {
    // One step below the version a fresh run stores, 1.0.5. The records are written before Start,
    // as if left by an earlier run.
    Prefs::SetString("MIGRATOR_STATE", R"({"Version":"1.0.4"})");
    Prefs::SetString("BALANCE_STATE",
                     R"({"Balance":{"HardCurrency":7,"SoftCurrency":0},"StartBalanceApplyed":true})");
    Prefs::SetString("SOUND_STATE", R"({"Volume":0.0})");
    const std::string before = TempFolder::Read(Prefs::File());
    game.Start();
    // The sound record is gone although nothing was wrong with it, and the balance is back at the
    // start value instead of 7: the erase spares no record.
    EXPECT_FALSE(Prefs::HasKey("SOUND_STATE"));
    EXPECT_EQ(BalanceController::Instance->Balance(),
              Core::Configs::ConfigHolder::Instance->CurrencyConfig().GetStartBalanceValue());
    // What the erase took is kept aside.
    std::vector<std::string> copies;
    // The copy's name goes on after this prefix, so files are matched by their beginning; rfind
    // with position 0 can only match there.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        if (entry.path().filename().string().rfind("prefs.json.before-migration-", 0) == 0)
            copies.push_back(TempFolder::Read(entry.path()));
    ASSERT_EQ(copies.size(), 1u);
    // Each record is stored as a string inside the preferences' own JSON, so its quotes appear
    // escaped in the raw file.
    EXPECT_THAT(copies[0], HasSubstr(R"(\"HardCurrency\":7)"));
    EXPECT_THAT(copies[0], HasSubstr("SOUND_STATE"));
}

TEST_F(GameStarterTest, AnActualStoredVersionKeepsTheSavedData) {
    // The same version, the same one with a padded part, and a newer one. Parts compare as
    // numbers, so 05 equals 5 and "1.0.05" does not count as older.
    for (const char* version : {"1.0.5", "1.0.05", "1.1"}) {
        SCOPED_TRACE(version);
        Prefs::DeleteAll();
        Prefs::SetString("MIGRATOR_STATE", std::string(R"({"Version":")") + version + R"("})");
        Prefs::SetString("BALANCE_STATE",
                         R"({"Balance":{"HardCurrency":7,"SoftCurrency":0},"StartBalanceApplyed":true})");
        game.Start();
        EXPECT_EQ(BalanceController::Instance->Balance(), Core::Configs::PriceInfo(0, 7));
        game.Stop();
    }
}

// Stored text the game never writes: the unreadable part starts fresh, one log line, no crash.
TEST_F(GameStarterTest, DamagedRecordsStartFreshWhereTheyCannotBeRead) {
    struct Case {
        const char* key;
        const char* stored;
        int hard; // expected wallet crystals, or -1 to skip
        std::vector<StoredLevel>
            levels; // the leading entries of LEVELS_STATE after start-up, or none to skip
    };
    // Text that is no JSON object gives the start balance of 100. An object with a readable flag
    // but an unreadable balance gives 0, because the flag says the start balance was already
    // granted. Missing or extra fields cost only themselves, so the 5 survives. In the level rows,
    // the first of two entries for "000" wins and its completion makes "001" ready, while an entry
    // without an id is dropped and the unknown state 9 falls back to ready.
    const Case cases[] = {
        {"BALANCE_STATE", "{not json", 100, {}},
        {"BALANCE_STATE", R"([1,2])", 100, {}},
        {"BALANCE_STATE", R"({"Balance":{"HardCurrency":5},"StartBalanceApplyed":true,"Extra":1})", 5, {}},
        {"BALANCE_STATE", R"({"Balance":"lots","StartBalanceApplyed":true})", 0, {}},
        // Numbers past a 32-bit amount are held to its range; a debt the game never makes becomes 0.
        {"BALANCE_STATE",
         R"({"Balance":{"HardCurrency":3e9,"SoftCurrency":0},"StartBalanceApplyed":true})",
         2147483647,
         {}},
        {"BALANCE_STATE",
         R"({"Balance":{"HardCurrency":2147483648,"SoftCurrency":0},"StartBalanceApplyed":true})",
         2147483647,
         {}},
        {"BALANCE_STATE",
         R"({"Balance":{"HardCurrency":-40,"SoftCurrency":0},"StartBalanceApplyed":true})",
         0,
         {}},
        {"BALANCE_STATE",
         R"({"Balance":{"HardCurrency":-3e9,"SoftCurrency":0},"StartBalanceApplyed":true})",
         0,
         {}},
        {"LEVELS_STATE",
         R"({"levelStatesList":[{"LevelId":"000","State":2,"CollectedStarsCount":1},{"LevelId":"000","State":0,"CollectedStarsCount":-1}]})",
         -1,
         {{"000", 2, 1}, {"001", 1, -1}}},
        {"LEVELS_STATE",
         R"({"levelStatesList":[{"State":2},{"LevelId":"000","State":9}]})",
         -1,
         {{"000", 1, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Prefs::DeleteAll();
        Prefs::SetString("MIGRATOR_STATE", R"({"Version":"1.0.5"})");
        Prefs::SetString(c.key, c.stored);
        // Emptied right before the start, so that the count below covers this case alone.
        warnings.clear();
        game.Start();
        EXPECT_EQ(warnings.size(), 1u);
        if (!warnings.empty()) {
            EXPECT_THAT(warnings[0], HasSubstr(c.key));
        }
        if (c.hard >= 0) {
            EXPECT_EQ(BalanceController::Instance->Balance().HardCurrency, c.hard);
        }
        if (!c.levels.empty()) {
            EXPECT_EQ(Prefs::GetString("LEVELS_STATE"), StoredLevels(c.levels));
        }
        // The text that fresh values replace is kept.
        std::istringstream kept(TempFolder::Read(folder.Path() / "prefs.damaged.jsonl"));
        std::string last;
        // The file gains a line for each damaged record and the folder is shared by all cases, so
        // only the last line belongs to this one. Should there be none, the empty object stands
        // in, and the checks below fail instead of the parser throwing.
        for (std::string line; std::getline(kept, line);)
            last = line;
        const auto damaged = nlohmann::json::parse(last.empty() ? "{}" : last);
        EXPECT_EQ(damaged.value("key", ""), c.key);
        EXPECT_EQ(damaged.value("text", ""), c.stored);
        game.Stop();
    }
}

// An active level that is no level of the game would make every level tap fail: the last ready level takes
// its place, else the first, and the repair is saved; no stray entry is recorded for the bad id.
TEST_F(GameStarterTest, AnActiveLevelThatIsNoLevelBecomesTheLastReadyOne) {
    const std::string completedAndReady =
        R"({"levelStatesList":[{"LevelId":"000","State":2,"CollectedStarsCount":1},)"
        R"({"LevelId":"001","State":1,"CollectedStarsCount":-1}]})";
    const std::string allCompleted =
        R"({"levelStatesList":[{"LevelId":"000","State":2,"CollectedStarsCount":1},)"
        R"({"LevelId":"001","State":2,"CollectedStarsCount":0},{"LevelId":"002","State":2,"CollectedStarsCount":2}]})";
    struct Case {
        const char* player; // stored PLAYER_STATE
        const std::string& levels;
        const char* active;
    };
    // With "001" ready it replaces every id that is missing, unreadable or unknown. A valid "000"
    // is kept even though it is completed. When all levels are completed none is ready, so the
    // first one is taken.
    const Case cases[] = {
        {"{}", completedAndReady, "001"},
        {"not json", completedAndReady, "001"},
        {"5", completedAndReady, "001"},
        {R"({"ActiveLevelId":""})", completedAndReady, "001"},
        {R"({"ActiveLevelId":"abc"})", completedAndReady, "001"},
        {R"({"ActiveLevelId":"140"})", completedAndReady, "001"},
        {R"({"ActiveLevelId":"000"})", completedAndReady, "000"},
        {"{}", allCompleted, "000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.player) + " over " + c.levels);
        Prefs::DeleteAll();
        Prefs::SetString("MIGRATOR_STATE", R"({"Version":"1.0.5"})");
        Prefs::SetString("PLAYER_STATE", c.player);
        Prefs::SetString("LEVELS_STATE", c.levels);
        game.Start();
        EXPECT_EQ(Core::Game::PlayerProgressController::Instance->ActiveLevelId(), c.active);
        // Read from the preferences, not the controller, to show that the repaired id was also
        // saved.
        EXPECT_EQ(Stored("PLAYER_STATE"), std::string(R"({"ActiveLevelId":")") + c.active + R"("})");
        EXPECT_NO_THROW(Core::Game::LocksController::Instance->IsLocked("002"));
        EXPECT_THAT(Stored("LEVELS_STATE"), testing::Not(HasSubstr("abc")));
        EXPECT_THAT(Stored("LEVELS_STATE"), testing::Not(HasSubstr("140")));
        game.Stop();
    }
}

} // namespace
