#include "engine/Prefs.h"
#include "engine/Clock.h"
#include "engine/Log.h"

#include "engine/TempFolder.h"

#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using Engine::Log;
using Engine::LogLevel;
using Engine::Prefs;
using testing::HasSubstr;

namespace {

class PrefsTest : public testing::Test {
protected:
    PrefsTest() {
        Log::SetSink([this](LogLevel level, std::string_view line) { lines.emplace_back(level, line); });
    }
    ~PrefsTest() override {
        Prefs::Close();
        Log::SetSink({});
        Engine::Clock::SetCurrent(nullptr);
    }

    TempFolder folder;
    // In a folder that does not exist yet: saving has to create it.
    std::filesystem::path file = folder.Path() / "data" / "prefs.json";
    std::vector<std::pair<LogLevel, std::string>> lines;
};

TEST_F(PrefsTest, RoundTripThroughTheFileKeepsValuesAndKeyOrder) {
    Prefs::Open(file);
    EXPECT_FALSE(Prefs::HasKey("PLAYER_STATE"));
    EXPECT_EQ(Prefs::GetString("PLAYER_STATE", "none"), "none");

    Prefs::SetString("PLAYER_STATE", "old");
    Prefs::SetString("BALANCE_STATE", R"({"Balance":{"HardCurrency":120}})");
    Prefs::SetString("GONE", "x");
    Prefs::SetString("PLAYER_STATE", "line one\nline two");
    Prefs::DeleteKey("GONE");
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(
        TempFolder::Read(file),
        R"({"PLAYER_STATE":"line one\nline two","BALANCE_STATE":"{\"Balance\":{\"HardCurrency\":120}}"})");

    Prefs::Close();
    EXPECT_FALSE(Prefs::HasKey("PLAYER_STATE"));
    Prefs::Open(file);
    EXPECT_EQ(Prefs::File(), file);
    EXPECT_EQ(Prefs::GetString("PLAYER_STATE"), "line one\nline two");
    EXPECT_EQ(Prefs::GetString("BALANCE_STATE"), R"({"Balance":{"HardCurrency":120}})");

    Prefs::DeleteAll();
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(TempFolder::Read(file), "{}");
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    EXPECT_TRUE(lines.empty());
}

TEST_F(PrefsTest, FailedWriteLeavesTheOldFileIntact) {
    Prefs::Open(file);
    Prefs::SetString("LEVELS_STATE", "kept");
    ASSERT_TRUE(Prefs::Save());

    // A folder where the temp file goes makes creating it fail, whoever runs the test.
    const std::filesystem::path temp = file.string() + ".tmp";
    std::filesystem::create_directory(temp);
    Prefs::SetString("LEVELS_STATE", "lost");
    EXPECT_FALSE(Prefs::Save());
    EXPECT_EQ(TempFolder::Read(file), R"({"LEVELS_STATE":"kept"})");
    EXPECT_TRUE(std::filesystem::is_directory(temp)) << "removed a temp path it did not make";
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, LogLevel::Error);
    EXPECT_THAT(lines[0].second, HasSubstr(file.string()));

    std::filesystem::remove(temp);
    EXPECT_TRUE(Prefs::Save());
    EXPECT_EQ(TempFolder::Read(file), R"({"LEVELS_STATE":"lost"})");
}

TEST_F(PrefsTest, UnreadableStoreIsMovedAsideAndTheStoreStartsEmpty) {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    Engine::FakeClock clock;
    std::tm when{};
    when.tm_year = 2026 - 1900;
    when.tm_mon = 2;
    when.tm_mday = 4;
    when.tm_hour = 5;
    when.tm_min = 6;
    when.tm_sec = 7;
    clock.Set(std::chrono::system_clock::from_time_t(::timegm(&when)));
    Engine::Clock::SetCurrent(&clock);

    // All at the same instant, so each later one must find a free name next to the earlier ones.
    const std::string base = file.string() + ".unreadable-20260304-050607";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{\"PLAYER_STATE\": \"00", base},
        {"[\"PLAYER_STATE\"]", base + "-1"},
        {R"({"PLAYER_STATE":"001","BALANCE_STATE":120})", base + "-2"},
        {R"({"PLAYER_STATE":{"LevelId":"001"}})", base + "-3"},
    };
    for (const auto& [content, aside] : cases) {
        SCOPED_TRACE(content);
        lines.clear();
        folder.Write("data/prefs.json", content);
        Prefs::Open(file);
        EXPECT_FALSE(Prefs::HasKey("PLAYER_STATE"));
        EXPECT_EQ(TempFolder::Read(aside), content);
        EXPECT_FALSE(std::filesystem::exists(file));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].first, LogLevel::Warning);
        EXPECT_THAT(lines[0].second, HasSubstr(file.string() + " "));
        EXPECT_THAT(lines[0].second, HasSubstr(aside));
    }

    Prefs::SetString("PLAYER_STATE", "000");
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(TempFolder::Read(file), R"({"PLAYER_STATE":"000"})");
    EXPECT_EQ(TempFolder::Read(base), cases[0].first);
}

TEST_F(PrefsTest, WithoutOpenNothingIsWrittenToTheDataFolder) {
    ::setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
    ::setenv("HOME", folder.Path().c_str(), 1);
    EXPECT_EQ(Prefs::DefaultDataDir(), folder.Path() / "pathkeep");
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(Prefs::DefaultDataDir(), folder.Path() / ".local/share/pathkeep");

    Prefs::SetString("SOUND_STATE", "on");
    EXPECT_TRUE(Prefs::Save());
    EXPECT_EQ(Prefs::GetString("SOUND_STATE"), "on");
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

} // namespace
