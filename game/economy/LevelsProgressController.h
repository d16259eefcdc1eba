#pragma once

#include "core/Progress.h"
#include "core/StateController.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Core::Configs {
class LevelsConfig;
}

namespace Core::Game {

/// Per level id: locked, ready or completed, and the stars of its last win.
class LevelsProgressController final : public Core::State::StateController<LevelsProgressController> {
public:
    enum class LevelState { LOCKED = 0, READY = 1, COMPLETED = 2 };

    struct State final : Core::State::Progress<State> {
        static constexpr const char* Key = "LEVELS_STATE";

        struct LevelStateData final {
            std::string LevelId;
            LevelState State = LevelState::LOCKED;
            int32_t CollectedStarsCount = -1; // star index of the last win, -1 before the first
            void SetStars(int32_t stars) { CollectedStarsCount = stars; }
            void SetState(LevelState state) { State = state; }
        };

        std::vector<LevelStateData> levelStatesList;
        void Write(nlohmann::ordered_json& json) const;
        void Read(Core::State::RecordReader& reader);
    };
    using LevelStateData = State::LevelStateData;

    void Init() override;
    void PostLoad() override;

    /// The entry of the id; a missing one is created locked, recorded and saved.
    LevelStateData& GetLevelStateDataById(const std::string& levelId);
    /// Creates the missing entries of all `levelIds` as `GetLevelStateDataById` does, saved in one write
    /// rather than one a level.
    void AddMissingLevels(const std::vector<std::string>& levelIds);
    void UnlockLevel(const std::string& levelId);
    void TryUnlockNextLevelAfterUpdate();
    /// Whether the level is ready or completed (its entry is created when missing).
    bool IsOpenedLevel(const std::string& levelId);
    /// Records a win with its star index (replacing the last one) and unlocks the next level.
    void CompleteLevel(const std::string& levelId, int32_t collectedStars);
    bool AllLevelsCompleted();
    /// The id after `levelId` in the level list; the last level is its own successor.
    std::string GetNextLevelId(const std::string& levelId) const;

    const State& GetState() const { return state; }

private:
    void RepairActiveLevel();
    // Records a locked entry for the id, unsaved.
    void AddLevel(const std::string& levelId);

    State state;
    const Core::Configs::LevelsConfig* levelsConfig = nullptr;
    // Indexes into levelStatesList (entries are only ever appended).
    std::unordered_map<std::string, size_t> levelStatesDict;
};

} // namespace Core::Game
