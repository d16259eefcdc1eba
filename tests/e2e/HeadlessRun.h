#pragma once

#include "engine/TempFolder.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>

// One headless game driven by a script, with its saved state and event trace.
struct LevelRun {
    int status = -1;
    std::string output;
    std::string traceText;
    std::vector<nlohmann::json> trace;
    nlohmann::json levels;  // the "LEVELS_STATE" record
    nlohmann::json balance; // the "BALANCE_STATE" record
};

inline std::filesystem::path KeptScript(const std::string& name) {
    return std::filesystem::path(PATHKEEP_SOURCE_DIR) / "tests" / "e2e" / "scripts" / name;
}

// Runs in `folder` (made when missing): starts on level `startLevel`, or on the map as a player would
// when it is empty.
inline LevelRun Play(const std::filesystem::path& folder, const std::filesystem::path& script,
                     const std::string& startLevel = "000", const std::string& flags = "") {
    std::filesystem::create_directories(folder);
    const std::string command =
        "cd '" + folder.string() + "' && '" + PATHKEEP_BINARY + "' --headless --assets '" +
        PATHKEEP_TEST_ASSET_DIR + "'" + (startLevel.empty() ? "" : " --level " + startLevel) + " --script '" +
        script.string() + "' --data-dir data --trace-events trace.jsonl " + flags + " > out.txt 2>&1";
    LevelRun run;
    const int status = std::system(command.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = TempFolder::Read(folder / "out.txt");
    run.traceText = TempFolder::Read(folder / "trace.jsonl");
    std::ifstream trace(folder / "trace.jsonl");
    for (std::string line; std::getline(trace, line);)
        run.trace.push_back(nlohmann::json::parse(line));
    const auto prefs = nlohmann::json::parse(TempFolder::Read(folder / "data" / "prefs.json"));
    auto record = [&](const char* key) {
        return prefs.contains(key) ? nlohmann::json::parse(prefs.at(key).get<std::string>())
                                   : nlohmann::json();
    };
    run.levels = record("LEVELS_STATE");
    run.balance = record("BALANCE_STATE");
    return run;
}

inline size_t Count(const LevelRun& run, const std::string& event) {
    size_t count = 0;
    for (const auto& line : run.trace)
        count += line.at("event") == event;
    return count;
}

// A field of the saved state of one level.
inline int Saved(const LevelRun& run, const std::string& levelId, const char* field) {
    for (const auto& level : run.levels.at("levelStatesList"))
        if (level.at("LevelId") == levelId) return level.at(field).get<int>();
    ADD_FAILURE() << "no saved state for level " << levelId;
    return -1;
}

// The outcomes of the level's end, in the order they were fired.
inline std::vector<bool> Finished(const LevelRun& run) {
    std::vector<bool> results;
    for (const auto& line : run.trace)
        if (line.at("event") == "FinishedLevel") results.push_back(line.at("winResult").get<bool>());
    return results;
}
