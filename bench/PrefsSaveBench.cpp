#include "engine/Prefs.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

// A store the size of a played game's: the seven records, the level list twenty levels long.
void FillStore() {
    std::string levels = "{\"levelStatesList\":[";
    for (int i = 0; i < 20; ++i)
        levels += std::string(i ? "," : "") + "{\"LevelId\":\"0" + std::to_string(10 + i) +
                  "\",\"State\":2,\"CollectedStarsCount\":1}";
    Engine::Prefs::SetString("MIGRATOR_STATE", "{\"Version\":\"1.0.5\"}");
    Engine::Prefs::SetString("MUSIC_STATE", "{\"Volume\":0.4}");
    Engine::Prefs::SetString("SOUND_STATE", "{\"Volume\":1.0}");
    Engine::Prefs::SetString("PLAYER_STATE", "{\"ActiveLevelId\":\"019\"}");
    Engine::Prefs::SetString("LEVELS_STATE", levels + "]}");
    Engine::Prefs::SetString("TUTORIAL_STATE", "{\"CompletedSteps\":[1,2,3,4]}");
}

struct DataFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("pathkeep-bench-prefs-" + std::to_string(::getpid()));
    DataFolder() {
        std::filesystem::remove_all(path);
        Engine::Prefs::Open(path / "prefs.json");
        FillStore();
    }
    ~DataFolder() {
        Engine::Prefs::Close();
        std::filesystem::remove_all(path);
    }
};

// One save after a change of the wallet: the cost every purchase and every win pays, flushes included.
void SaveAfterAChange(benchmark::State& state) {
    DataFolder folder;
    int crystals = 0;
    for (auto _ : state) {
        Engine::Prefs::SetString("BALANCE_STATE",
                                 "{\"Balance\":{\"HardCurrency\":" + std::to_string(++crystals) +
                                     ",\"SoftCurrency\":0},\"StartBalanceApplyed\":true}");
        if (!Engine::Prefs::Save()) state.SkipWithError("the save failed");
    }
}
BENCHMARK(SaveAfterAChange)->Unit(benchmark::kMicrosecond);

// A save that changes nothing, as the version record's on every start-up.
void SaveUnchanged(benchmark::State& state) {
    DataFolder folder;
    Engine::Prefs::Save();
    for (auto _ : state)
        if (!Engine::Prefs::Save()) state.SkipWithError("the save failed");
}
BENCHMARK(SaveUnchanged)->Unit(benchmark::kMicrosecond);

} // namespace
