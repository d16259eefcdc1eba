/*
 * Drives the static preference store through real files and checks what lands on disk, what a
 * reopen brings back and what is logged. The tests share one pattern: open a store in a temporary
 * folder, change values, save, then read the raw bytes, because the store's own getters would
 * answer from memory. The fixture owns the folder, collects log lines through a sink and closes
 * the store afterwards, since `Prefs` is process-wide and would otherwise carry values into the
 * next test. Write failures come from a file size limit, and dated file names from a fake clock.
 */
#include "engine/Prefs.h"
#include "engine/Clock.h"
#include "engine/Log.h"

#include "engine/FileSizeLimit.h"
#include "engine/TempFolder.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using Engine::Log;
using Engine::LogLevel;
using Engine::Prefs;
using testing::HasSubstr;

namespace {

class PrefsTest : public testing::Test {
protected:
    // The sink captures `this` and appends to `lines`, so it must not outlive the fixture; the
    // destructor replaces it with an empty one.
    PrefsTest() {
        Log::SetSink([this](LogLevel level, std::string_view line) { lines.emplace_back(level, line); });
    }
    // The body runs before the members are destroyed, so the store is closed while its folder
    // still exists. Resetting the clock keeps a test's local fake clock from being used by the
    // next test.
    ~PrefsTest() override {
        Prefs::Close();
        Log::SetSink({});
        Engine::Clock::SetCurrent(nullptr);
    }

    // The names of the temp files in the store's folder.
    std::vector<std::string> TempFiles() const {
        std::vector<std::string> names;
        // With an error code the iterator does not throw when the folder is missing; the loop then
        // has no entries and the list is empty.
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error))
            if (entry.path().filename().string().find(".tmp") != std::string::npos)
                names.push_back(entry.path().filename().string());
        return names;
    }
    // Tells a rewrite from an untouched file. A save that puts a new file in place of the old one
    // changes the inode even when the bytes are equal, which comparing contents would miss.
    static ino_t Inode(const std::filesystem::path& path) {
        struct stat status {};
        ::stat(path.c_str(), &status);
        return status.st_ino;
    }
    // The kept damaged values, one object a line.
    std::vector<nlohmann::json> Damaged() const {
        // A missing file reads as empty text and gives an empty list, while a malformed line makes
        // `parse` throw and fails the test.
        std::vector<nlohmann::json> kept;
        std::istringstream text(TempFolder::Read(file.parent_path() / "prefs.damaged.jsonl"));
        for (std::string line; std::getline(text, line);)
            kept.push_back(nlohmann::json::parse(line));
        return kept;
    }

    // Declared before `file`, whose initialiser calls `folder.Path()`; members are initialised in
    // declaration order.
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
    // Overwriting a key keeps its first position: PLAYER_STATE still comes before BALANCE_STATE in
    // the file, although it was set again later. The line break must be escaped in the JSON.
    Prefs::SetString("PLAYER_STATE", "line one\nline two");
    Prefs::DeleteKey("GONE");
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(
        TempFolder::Read(file),
        R"({"PLAYER_STATE":"line one\nline two","BALANCE_STATE":"{\"Balance\":{\"HardCurrency\":120}}"})");

    // Closing forgets the values in memory, so what the reopened store returns can only have come
    // from the file.
    Prefs::Close();
    EXPECT_FALSE(Prefs::HasKey("PLAYER_STATE"));
    Prefs::Open(file);
    EXPECT_EQ(Prefs::File(), file);
    EXPECT_EQ(Prefs::GetString("PLAYER_STATE"), "line one\nline two");
    EXPECT_EQ(Prefs::GetString("BALANCE_STATE"), R"({"Balance":{"HardCurrency":120}})");

    // Erasing everything still writes a file, holding an empty object, because the store on disk
    // had keys until then.
    Prefs::DeleteAll();
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(TempFolder::Read(file), "{}");
    EXPECT_EQ(TempFiles(), std::vector<std::string>{});
    EXPECT_TRUE(lines.empty());
}

TEST_F(PrefsTest, FailedWriteLeavesTheOldFileIntactAndSaysWhy) {
    Prefs::Open(file);
    Prefs::SetString("LEVELS_STATE", "kept");
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(Prefs::SaveProblem(), "");

    Prefs::SetString("LEVELS_STATE", "lost");
    // Starts as true so that the false expected below has to come from `Save`.
    bool saved = true;
    {
        // The new text, 23 bytes for {"LEVELS_STATE":"lost"}, cannot fit in 8, so the write fails
        // with EFBIG. The limit ends with this scope, which lets the later save succeed.
        FileSizeLimit full(8);
        saved = Prefs::Save();
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(Prefs::SaveProblem(), std::strerror(EFBIG));
    EXPECT_EQ(TempFolder::Read(file), R"({"LEVELS_STATE":"kept"})");
    EXPECT_EQ(TempFiles(), std::vector<std::string>{}) << "the failed temp file was left behind";
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, LogLevel::Error);
    EXPECT_THAT(lines[0].second, HasSubstr(file.string()));

    // Nothing was set since the failure: the store must remember that its values are still
    // unsaved, write them now and clear the problem text.
    EXPECT_TRUE(Prefs::Save());
    EXPECT_EQ(Prefs::SaveProblem(), "");
    EXPECT_EQ(TempFolder::Read(file), R"({"LEVELS_STATE":"lost"})");
}

TEST_F(PrefsTest, ASaveThatChangesNothingWritesNothing) {
    // No file is as good as an empty store: the first start's erase writes nothing.
    Prefs::Open(file);
    Prefs::DeleteAll();
    ASSERT_TRUE(Prefs::Save());
    EXPECT_FALSE(std::filesystem::exists(file.parent_path()));

    Prefs::SetString("MIGRATOR_STATE", "1.0.5");
    ASSERT_TRUE(Prefs::Save());
    // Setting the value it already has must leave the file alone, so the inode stays the same; the
    // change to 1.0.6 further down must replace the file and give another one.
    const auto written = Inode(file);
    Prefs::SetString("MIGRATOR_STATE", "1.0.5");
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(Inode(file), written);

    // Nor does the first save after loading the same store.
    Prefs::Close();
    Prefs::Open(file);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(Inode(file), written);
    Prefs::SetString("MIGRATOR_STATE", "1.0.6");
    ASSERT_TRUE(Prefs::Save());
    EXPECT_NE(Inode(file), written);
}

TEST_F(PrefsTest, SavesInABatchAreWrittenOnceWhenTheLastBatchEnds) {
    Prefs::Open(file);
    Prefs::SetString("MIGRATOR_STATE", "1.0.4");
    ASSERT_TRUE(Prefs::Save());
    const auto before = Inode(file);
    {
        Prefs::Batch outer;
        Prefs::SetString("MIGRATOR_STATE", "1.0.5");
        // Inside a batch `Save` reports true without touching the disk, so its result says nothing
        // about the write that comes later.
        EXPECT_TRUE(Prefs::Save());
        {
            Prefs::Batch inner;
            Prefs::SetString("PLAYER_STATE", "{}");
            EXPECT_TRUE(Prefs::Save());
        }
        // The inner batch has ended here, but the outer one is still open, so both the inode and
        // the old 1.0.4 text must be unchanged.
        EXPECT_EQ(Inode(file), before) << "written before the last batch ended";
        EXPECT_EQ(TempFolder::Read(file), R"({"MIGRATOR_STATE":"1.0.4"})");
    }
    EXPECT_EQ(TempFolder::Read(file), R"({"MIGRATOR_STATE":"1.0.5","PLAYER_STATE":"{}"})");

    // A write that fails at the batch's end is said, and the next save writes what was held.
    {
        // The order of these two declarations matters: locals are destroyed in reverse, so the
        // batch ends and writes while the limit still holds. Swapped, the limit would be gone
        // first and the write would succeed.
        FileSizeLimit full(8);
        Prefs::Batch batch; // ends first, while the disk is full
        Prefs::SetString("PLAYER_STATE", "held");
        EXPECT_TRUE(Prefs::Save());
    }
    // The save inside the batch had already returned true, so the failure can be seen only through
    // `SaveProblem` and the log.
    EXPECT_EQ(Prefs::SaveProblem(), std::strerror(EFBIG));
    EXPECT_EQ(TempFolder::Read(file), R"({"MIGRATOR_STATE":"1.0.5","PLAYER_STATE":"{}"})");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, LogLevel::Error);
    EXPECT_TRUE(Prefs::Save());
    EXPECT_EQ(TempFolder::Read(file), R"({"MIGRATOR_STATE":"1.0.5","PLAYER_STATE":"held"})");
}

TEST_F(PrefsTest, TempFilesHaveFreshNamesNeverFollowALinkAndAreClearedAtOpen) {
    // Left by an interrupted save of this or an older version.
    folder.Write("data/prefs.json.tmp", "stale");
    folder.Write("data/prefs.json.tmp-1-1", "stale");
    // A link planted where the next temp file could go, aimed at a file it must not write through.
    const std::filesystem::path victim = folder.Write("victim", "untouched");
    Prefs::Open(file);
    EXPECT_EQ(TempFiles(), std::vector<std::string>{});
    // The links are made after `Open`, which would have cleared them as stale temp files. They
    // occupy the names ending in the process id and 1 to 3, so a save that opened one of them for
    // writing would overwrite `victim`.
    for (int n = 1; n <= 3; ++n)
        std::filesystem::create_symlink(victim, file.string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                                                    std::to_string(n));
    Prefs::SetString("PLAYER_STATE", "001");
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(TempFolder::Read(victim), "untouched");
    EXPECT_EQ(TempFolder::Read(file), R"({"PLAYER_STATE":"001"})");
    // The occupied name is passed over, neither removed nor renamed into place as the store.
    EXPECT_TRUE(std::filesystem::is_symlink(file.string() + ".tmp-" + std::to_string(::getpid()) + "-1"));
}

TEST_F(PrefsTest, AStoreWhoseJsonIsAnObjectKeepsEveryStringAndDropsOnlyTheRest) {
    // Two strings with a number and an object between them: the strings on either side must load,
    // whatever stands next to them.
    const std::string stored =
        R"({"EXTRA":5,"PLAYER_STATE":"001","NESTED":{"LevelId":"001"},"SOUND_STATE":"on"})";
    folder.Write("data/prefs.json", stored);
    Prefs::Open(file);
    EXPECT_EQ(Prefs::GetString("PLAYER_STATE"), "001");
    EXPECT_EQ(Prefs::GetString("SOUND_STATE"), "on");
    EXPECT_FALSE(Prefs::HasKey("EXTRA"));
    EXPECT_FALSE(Prefs::HasKey("NESTED"));
    EXPECT_EQ(TempFolder::Read(file), stored) << "a store that loads is not moved aside";

    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0].second, HasSubstr("\"EXTRA\""));
    EXPECT_THAT(lines[1].second, HasSubstr("\"NESTED\""));
    // What was dropped is kept, once however often the store loads.
    Prefs::Open(file);
    // The file still holds both odd values, as nothing was saved, so the second `Open` meets them
    // again; two records, not four, show that repeats are recognised. "text" holds the value as
    // JSON text, so the number 5 becomes "5".
    const auto kept = Damaged();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].at("key"), "EXTRA");
    EXPECT_EQ(kept[0].at("text"), "5");
    EXPECT_EQ(kept[1].at("key"), "NESTED");
    EXPECT_EQ(kept[1].at("text"), R"({"LevelId":"001"})");
}

TEST_F(PrefsTest, UnreadableStoreIsMovedAsideAndTheBackupTakesItsPlace) {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    Engine::FakeClock clock;
    std::tm when{};
    // `tm_year` counts from 1900 and `tm_mon` from zero, so these fields mean 4 March 2026,
    // 05:06:07. With the time zone set to UTC the stamp is 20260304-050607 on every machine.
    when.tm_year = 2026 - 1900;
    when.tm_mon = 2;
    when.tm_mday = 4;
    when.tm_hour = 5;
    when.tm_min = 6;
    when.tm_sec = 7;
    clock.Set(std::chrono::system_clock::from_time_t(::timegm(&when)));
    Engine::Clock::SetCurrent(&clock);

    // The last store that loaded is kept as the backup.
    const std::string good = R"({"PLAYER_STATE":"004"})";
    folder.Write("data/prefs.json", good);
    Prefs::Open(file);
    EXPECT_EQ(TempFolder::Read(file.string() + ".bak"), good);
    EXPECT_TRUE(lines.empty());

    // All at the same instant, so each later one must find a free name next to the earlier ones.
    const std::string base = file.string() + ".unreadable-20260304-050607";
    // Three ways to be unreadable: JSON cut off in the middle, valid JSON that is not an object,
    // and an empty file. The first takes the plain name and the next two get -1 and -2.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{\"PLAYER_STATE\": \"00", base},
        {"[\"PLAYER_STATE\"]", base + "-1"},
        {"", base + "-2"},
    };
    for (const auto& [content, aside] : cases) {
        SCOPED_TRACE(content);
        lines.clear();
        folder.Write("data/prefs.json", content);
        Prefs::Open(file);
        EXPECT_EQ(Prefs::GetString("PLAYER_STATE"), "004");
        EXPECT_EQ(TempFolder::Read(aside), content);
        // The backup is restored into memory only; the store file stays absent until a save writes
        // it.
        EXPECT_FALSE(std::filesystem::exists(file));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].first, LogLevel::Warning);
        // The trailing space makes the message name the store file itself, since the backup and
        // the moved file have paths that begin with the same text.
        EXPECT_THAT(lines[0].second, HasSubstr(file.string() + " "));
        EXPECT_THAT(lines[0].second, HasSubstr(aside));
        EXPECT_THAT(lines[0].second, HasSubstr("restored from " + file.string() + ".bak"));
    }

    // A store gone missing comes back from the backup too.
    lines.clear();
    // The last round of the loop moved the file away and nothing was saved, so this `Open` finds
    // no store, only the backup.
    Prefs::Open(file);
    EXPECT_EQ(Prefs::GetString("PLAYER_STATE"), "004");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0].second, HasSubstr("missing"));

    // Only with both unreadable does the store start empty; both stay.
    lines.clear();
    folder.Write("data/prefs.json", "garbage");
    folder.Write("data/prefs.json.bak", "garbage too");
    Prefs::Open(file);
    EXPECT_FALSE(Prefs::HasKey("PLAYER_STATE"));
    // The three earlier names are taken, so the next free suffix is -3. The bad backup is left
    // where it is and not overwritten.
    EXPECT_EQ(TempFolder::Read(base + "-3"), "garbage");
    EXPECT_EQ(TempFolder::Read(file.string() + ".bak"), "garbage too");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0].second, HasSubstr("starting empty"));

    Prefs::SetString("PLAYER_STATE", "000");
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(TempFolder::Read(file), R"({"PLAYER_STATE":"000"})");
    EXPECT_EQ(TempFolder::Read(base), cases[0].first);
}

TEST_F(PrefsTest, CopyAsideKeepsTheStoreBeforeAnErase) {
    Prefs::Open(file);
    EXPECT_EQ(Prefs::CopyAside("before-migration"), std::filesystem::path()) << "nothing to keep";
    Prefs::SetString("BALANCE_STATE", "120");
    // The value was set but not saved by the test, yet the copy contains it, so `CopyAside` must
    // work from the current values and not just from an older file.
    const auto aside = Prefs::CopyAside("before-migration");
    EXPECT_THAT(aside.filename().string(), testing::StartsWith("prefs.json.before-migration-"));
    EXPECT_EQ(TempFolder::Read(aside), R"({"BALANCE_STATE":"120"})");
}

TEST_F(PrefsTest, WithoutOpenNothingIsWrittenToTheDataFolder) {
    ::setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
    ::setenv("HOME", folder.Path().c_str(), 1);
    // An absolute XDG_DATA_HOME is used directly; a relative one is ignored in favour of the path
    // under HOME. Both point into the temp folder, so a stray write would show up in the last
    // check.
    EXPECT_EQ(Prefs::DefaultDataDir(), folder.Path() / "pathkeep");
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(Prefs::DefaultDataDir(), folder.Path() / ".local/share/pathkeep");

    // With no file opened the store works in memory: saving succeeds and the value stays readable.
    Prefs::SetString("SOUND_STATE", "on");
    EXPECT_TRUE(Prefs::Save());
    EXPECT_EQ(Prefs::GetString("SOUND_STATE"), "on");
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

} // namespace
