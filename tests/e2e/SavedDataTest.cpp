/*
 * Runs the real game binary as child processes and checks what its data folder holds after a
 * second copy starts on it, after a broken config, and after a kill at each recorded event of a
 * scripted run. Start forks and executes the game, Wait collects its raw wait status, and
 * ExitStatus turns that into an exit code. The kill test first records one complete run, then
 * replays the same script once per recorded event and compares the store left behind with the
 * recording. That comparison relies on every replay producing the same events in the same order.
 */
#include "engine/DataFolderLock.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

#include "engine/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using testing::HasSubstr;

namespace {

const std::string loopScript = std::string(PATHKEEP_SOURCE_DIR) + "/tests/e2e/scripts/loop.txt";

// Starts the headless game on `dataDir` with `extra` arguments and `environment` added to this process's,
// in the folder of `output`, where its output goes; returns its pid.
pid_t Start(const std::filesystem::path& dataDir, const std::vector<std::string>& extra,
            const std::vector<std::string>& environment, const std::filesystem::path& output) {
    std::vector<std::string> args = {PATHKEEP_BINARY,         "--headless", "--assets",
                                     PATHKEEP_TEST_ASSET_DIR, "--data-dir", dataDir.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    // These come before the inherited variables because a name may then occur twice, and getenv in
    // common C libraries returns the first match: SDL_VIDEODRIVER=dummy wins over a value from the
    // developer's shell.
    std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                    "PATHKEEP_ANALYTICS_URL=", "PATHKEEP_ANALYTICS_API_KEY="};
    env.insert(env.end(), environment.begin(), environment.end());
    // Inherited SAVEKILL_ settings are dropped, so the shim sees just those a test passes in
    // `environment`.
    for (char** variable = environ; *variable; ++variable)
        if (std::string(*variable).rfind("SAVEKILL_", 0) != 0) env.emplace_back(*variable);
    // These hold pointers into the strings of `args` and `env`, so neither vector may grow or
    // change from here until execve has run.
    std::vector<char*> argv, envp;
    for (auto& arg : args)
        argv.push_back(arg.data());
    for (auto& variable : env)
        envp.push_back(variable.data());
    // execve finds the end of both arrays by a null pointer.
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    // The arrays are complete before the fork, leaving the child just its folder, its output and
    // the exec. Exit code 126 means the folder could not be entered, 127 that the binary could not
    // be executed.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Screenshots a script takes land beside its output.
        if (::chdir(output.parent_path().c_str()) != 0) ::_exit(126);
        const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(out, 2);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    return pid;
}

// Blocks until the child ends and returns the undecoded status, because the kill test needs the
// signal number as well as the exit code.
int Wait(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

// The exit status of a game that ended by itself, -1 otherwise.
int ExitStatus(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

TEST(SavedDataTest, ASecondCopyOfTheGameOnTheSameFolderExits1AndTouchesNothing) {
    TempFolder folder;
    const auto data = folder.Path() / "data";
    // The first copy plays on until it is stopped.
    const pid_t first = Start(data, {"--ticks", "100000000"}, {}, folder.Path() / "first.txt");
    // Its start-up saves are done once the store stops changing.
    std::string stored;
    // Two equal, non-empty reads in a row, 100 ms apart, count as settled. After 100 rounds, about
    // ten seconds, the test goes on with the last text it read.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const std::string now = TempFolder::Read(data / "prefs.json");
        if (!now.empty() && now == stored) break;
        stored = now;
    }
    // Taking the lock from this process must throw while the first copy lives. Checked before the
    // second start, it shows that there is a lock for that copy to meet.
    EXPECT_THROW(Engine::DataFolderLock probe(data), Engine::DataFolderBusy)
        << "the first copy holds no lock";

    // The second copy is waited for while the first still runs; killing the first earlier would
    // free the folder.
    const int second = Wait(Start(data, {"--ticks", "5"}, {}, folder.Path() / "second.txt"));
    ::kill(first, SIGKILL);
    Wait(first);
    EXPECT_EQ(ExitStatus(second), 1);
    EXPECT_THAT(TempFolder::Read(folder.Path() / "second.txt"),
                HasSubstr("another Pathkeep is using " + data.string()));
    // The same text as before the second start shows that the refused copy left the store as it
    // was.
    EXPECT_EQ(TempFolder::Read(data / "prefs.json"), stored);
    EXPECT_FALSE(stored.empty());
}

TEST(SavedDataTest, ABrokenRoadStopsStartUpWithExit1) {
    TempFolder folder;
    const auto assets = folder.Path() / "assets";
    // The change below is made in a private copy, so the shipped assets stay intact for other
    // tests.
    std::filesystem::copy(PATHKEEP_TEST_ASSET_DIR, assets, std::filesystem::copy_options::recursive);
    auto levels = nlohmann::json::parse(TempFolder::Read(assets / "Configs/LevelsConfig.json"));
    // The expected message gives this road 2 spawn points, so the indices 0 and 1 exist and 7 is
    // out of range.
    levels["levelsList"][5]["wavesInfo"][0]["wavesInfo"][0]["roadIndex"] = 7;
    folder.Write("assets/Configs/LevelsConfig.json", levels.dump());

    const std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") +
                                PATHKEEP_BINARY + "' --headless --ticks 30 --assets '" + assets.string() +
                                "' --data-dir '" + (folder.Path() / "data").string() + "' > '" +
                                (folder.Path() / "out.txt").string() + "' 2>&1";
    // std::system returns a wait status like waitpid's, which is why ExitStatus can decode it; the
    // shell passes on the exit code of the game.
    const int status = std::system(command.c_str());
    EXPECT_EQ(ExitStatus(status), 1);
    EXPECT_THAT(
        TempFolder::Read(folder.Path() / "out.txt"),
        HasSubstr("config Configs/LevelsConfig, field levelsList[5].wavesInfo[0].wavesInfo[0].roadIndex: "
                  "road Roads/VAR6 has 2 spawn points, no 7"));
}

#ifdef PATHKEEP_SAVEKILL_SHIM
// What the shim wrote down while the loop script ran whole: each event, and the text of every rename onto
// the store with the event it came at.
struct Recording {
    std::vector<std::string> events; // events[n - 1] is event n
    std::vector<std::pair<long, std::string>> stores;
};

// Reads two kinds of line. "store 12 7b7d" becomes the pair of event 12 and the text "{}"; any
// other line is an event, kept without its first word.
Recording ReadRecording(const std::filesystem::path& file) {
    Recording recording;
    std::istringstream lines(TempFolder::Read(file));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("store ", 0) == 0) {
            std::istringstream words(line.substr(6));
            long event = 0;
            std::string hex, text;
            words >> event >> hex;
            // Two hexadecimal digits make one byte, so "7b" gives '{'. An empty store has no
            // digits and yields an empty text.
            for (size_t i = 0; i + 1 < hex.size(); i += 2)
                text += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
            recording.stores.emplace_back(event, text);
        } else {
            // A line without a space is kept whole, since npos + 1 wraps round to 0.
            recording.events.push_back(line.substr(line.find(' ') + 1));
        }
    }
    return recording;
}

// Opens the folder as the next start would; the warnings it gives, which name any damage.
std::vector<std::string> Reopen(const std::filesystem::path& data) {
    static std::mutex prefs; // one store per process
    const std::lock_guard lock(prefs);
    std::vector<std::string> warnings;
    // The sink refers to the local `warnings`, so it is set before Open, to catch what opening
    // reports, and must be removed before this function returns.
    Engine::Log::SetSink([&](Engine::LogLevel level, std::string_view line) {
        if (level != Engine::LogLevel::Info) warnings.emplace_back(line);
    });
    Engine::Prefs::Open(data / "prefs.json");
    Engine::Prefs::Close();
    Engine::Log::SetSink({});
    return warnings;
}

TEST(SavedDataTest, AKillAtAnyPhaseOfAnySaveOfTheLoopLeavesTheLastSaveWhole) {
    TempFolder folder;
    const std::vector<std::string> script = {"--script", loopScript};
    const auto recorded = folder.Path() / "recorded";
    // The reference run has no SAVEKILL_AT and must exit with 0; its events and stores are what
    // each killed run is measured against.
    const int whole = Wait(Start(recorded, script,
                                 {"LD_PRELOAD=" PATHKEEP_SAVEKILL_SHIM, "SAVEKILL_DIR=" + recorded.string(),
                                  "SAVEKILL_RECORD=" + (folder.Path() / "record.txt").string()},
                                 folder.Path() / "recorded.txt"));
    ASSERT_EQ(ExitStatus(whole), 0) << TempFolder::Read(folder.Path() / "recorded.txt");
    const Recording recording = ReadRecording(folder.Path() / "record.txt");
    ASSERT_GE(recording.stores.size(), 10u) << "the loop saves at every change";
    const long events = static_cast<long>(recording.events.size());

    // Event numbers start at 1, matching `events[n - 1]`.
    std::atomic<long> next = 1;
    std::mutex failuresMutex;
    std::vector<std::string> failures;
    const auto fail = [&](long n, const std::string& why) {
        const std::lock_guard lock(failuresMutex);
        failures.push_back("killed at event " + std::to_string(n) + " (" + recording.events[n - 1] +
                           "): " + why);
    };
    // Replays the script in a folder of its own with the kill set at event n, then checks the
    // store, the next start and leftover temporary files, stopping at the first check that fails.
    const auto killAt = [&](long n) {
        const auto root = folder.Path() / ("kill-" + std::to_string(n));
        const auto data = root / "data";
        std::filesystem::create_directories(root);
        const int status = Wait(Start(data, script,
                                      {"LD_PRELOAD=" PATHKEEP_SAVEKILL_SHIM, "SAVEKILL_DIR=" + data.string(),
                                       "SAVEKILL_AT=" + std::to_string(n)},
                                      root / "out.txt"));
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
            return fail(n, "the game was not killed there");
        // A process that dies leaves the store as its last finished rename made it.
        std::optional<std::string> expected;
        // The comparison is strict because a rename at event n itself has not happened when the
        // kill comes. With stores at events 4 and 8, a kill at 8 expects the text of 4, a kill at
        // 9 that of 8, and a kill at 3 no store at all.
        for (const auto& [event, text] : recording.stores)
            if (event < n) expected = text;
        const bool present = std::filesystem::exists(data / "prefs.json");
        if (present != expected.has_value() ||
            (present && TempFolder::Read(data / "prefs.json") != *expected))
            return fail(n, "the store is not the last save: " + TempFolder::Read(data / "prefs.json"));
        // Reopened after the comparison above, so nothing that opening does to the folder can hide
        // what the kill left.
        const auto warnings = Reopen(data);
        if (!warnings.empty()) return fail(n, "the next start warns: " + warnings[0]);
        std::error_code error;
        // With the error code, a folder that cannot be read gives an empty loop. A throw here
        // would leave a worker thread uncaught and end the whole test program.
        for (const auto& entry : std::filesystem::directory_iterator(data, error))
            if (entry.path().filename().string().find(".tmp") != std::string::npos)
                return fail(n, "the next start left " + entry.path().filename().string());
        std::filesystem::remove_all(root);
    };
    std::vector<std::thread> workers;
    // hardware_concurrency may return 0 when it is unknown; the clamp then gives two workers, and
    // a large machine still gets at most six.
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 2u, 6u);
    for (unsigned i = 0; i < count; ++i)
        workers.emplace_back([&] {
            // The atomic increment hands each number to one worker. With 20 events, a worker that
            // draws 21 or more ends.
            for (long n; (n = next++) <= events;)
                killAt(n);
        });
    // All workers are joined before `failures` is read, so the code below needs no lock.
    for (auto& worker : workers)
        worker.join();
    // Workers finish in any order; sorting makes the reported failure repeatable. The order is
    // that of text, so event 10 comes before event 2.
    std::sort(failures.begin(), failures.end());
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << events
                                  << " kills failed; the first: " << (failures.empty() ? "" : failures[0]);
    std::cout << "[ killed  ] at each of " << events << " events of " << recording.stores.size()
              << " saves\n";
}
#else
// Keeps the test's name in the list, shown as skipped, in a build without the shim.
TEST(SavedDataTest, AKillAtAnyPhaseOfAnySaveOfTheLoopLeavesTheLastSaveWhole) {
    GTEST_SKIP() << "the shim cannot be preloaded into a sanitizer build";
}
#endif

} // namespace
