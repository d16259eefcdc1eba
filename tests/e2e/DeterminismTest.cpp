/*
 * Checks that a script gives the same event trace whenever it is run: in two runs side by side,
 * against a hash kept in the source tree, and between a played session and the replay of its
 * recording. Traces are compared as raw text, so even a change in order or formatting counts. One
 * further test pins the rhythm of the seconds tick.
 */
#include "e2e/HeadlessRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// FNV-1a: enough to notice any change of a trace, and the same on every compiler.
std::string Hash(const std::string& text) {
    uint64_t hash = 14695981039346656037ull;
    // Unsigned, because a plain char may be signed: bytes above 127 would then be sign-extended
    // before the xor and give another hash on such platforms.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    // Sixteen hex digits and the terminating zero.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

TEST(DeterminismTest, TheWinAndLoopScriptsGiveByteIdenticalTracesAndPicturesOnEveryRun) {
    struct Case {
        const char* script;
        const char* startLevel;
        std::vector<const char*> pictures;
    };
    const Case cases[] = {
        {"win-000.txt", "000", {"mid-wave.png"}},
        {"loop.txt", "", {"win-window.png", "start-level-window.png", "map-after-loop.png"}},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::filesystem::path first = folder.Path() / "first", second = folder.Path() / "second";
        // Each run has its own folder, so the second does not start from the progress the first
        // one saved.
        const LevelRun a = Play(first, KeptScript(c.script), c.startLevel);
        const LevelRun b = Play(second, KeptScript(c.script), c.startLevel);
        ASSERT_EQ(a.status, 0) << a.output;
        ASSERT_EQ(b.status, 0) << b.output;
        // Two empty traces would be equal as well; a seconds tick shows that the game really ran.
        EXPECT_GT(Count(a, "TimeTickSec"), 0u) << c.script;
        EXPECT_EQ(a.traceText, b.traceText) << c.script;
        for (const char* picture : c.pictures)
            EXPECT_EQ(TempFolder::Read(first / picture), TempFolder::Read(second / picture))
                << c.script << ": " << picture;
    }
}

// A change of what the win script does must be meant: `make golden` rewrites the file when it is.
TEST(DeterminismTest, TheWinScriptsTraceKeepsItsGoldenHash) {
    TempFolder folder;
    const LevelRun run = Play(folder.Path(), KeptScript("win-000.txt"));
    ASSERT_EQ(run.status, 0) << run.output;
    const std::filesystem::path golden =
        std::filesystem::path(PATHKEEP_SOURCE_DIR) / "tests" / "e2e" / "golden" / "win-000.trace.hash";
    const std::string line = Hash(run.traceText) + " " + std::to_string(run.trace.size()) + " events\n";
    // Being set is enough, whatever the value. The test then reports itself as skipped, since a
    // file just written proves nothing about the trace.
    if (std::getenv("PATHKEEP_UPDATE_GOLDEN")) {
        std::ofstream(golden) << line;
        GTEST_SKIP() << "wrote " << golden << ": " << line;
    }
    EXPECT_EQ(TempFolder::Read(golden), line)
        << "the win script's trace changed; if that is meant, run make golden";
}

TEST(DeterminismTest, TenSecondsOfWaitingFireASecondsTickEverySixtyOneTicks) {
    TempFolder folder;
    const LevelRun run = Play(folder.Path(), folder.Write("wait.txt", "wait 10\n"));
    ASSERT_EQ(run.status, 0) << run.output;
    std::vector<int64_t> ticks;
    for (const auto& line : run.trace)
        if (line.at("event") == "TimeTickSec") ticks.push_back(line.at("tick").get<int64_t>());
    // At 60 ticks a second, a wait of 10 gives 600 ticks. A seconds tick needs 61 of them, so nine
    // fit (9 x 61 = 549) and a tenth does not (610).
    ASSERT_EQ(ticks.size(), 9u) << "600 ticks after the first frame";
    for (size_t i = 1; i < ticks.size(); ++i)
        EXPECT_EQ(ticks[i] - ticks[i - 1], 61) << "exactly one second does not tick";
}

TEST(DeterminismTest, ARecordedSessionReplaysToTheSameTrace) {
    TempFolder folder;
    const LevelRun played =
        Play(folder.Path() / "played", KeptScript("loop.txt"), "", "--record session.txt");
    ASSERT_EQ(played.status, 0) << played.output;
    // The recording lies in the first run's folder because Play changes into that folder before
    // the game opens session.txt. Both runs start on the map, as the recording needs the same
    // beginning.
    const LevelRun replayed = Play(folder.Path() / "replayed", folder.Path() / "played" / "session.txt", "");
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    EXPECT_EQ(Finished(replayed), (std::vector<bool>{true, true}));
    EXPECT_EQ(played.traceText, replayed.traceText);
}

} // namespace
