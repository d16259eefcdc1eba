#pragma once

#include "core/Progress.h"
#include "core/StateController.h"

#include <string>

namespace Core::Game {

/// Keeps the active level: the one most recently loaded for play, completed or unlocked.
class PlayerProgressController final : public Core::State::StateController<PlayerProgressController> {
public:
    struct State final : Core::State::Progress<State> {
        static constexpr const char* Key = "PLAYER_STATE";
        std::string ActiveLevelId; // empty: none yet
        /// Assigns without saving.
        void SetActiveLevel(const std::string& id) { ActiveLevelId = id; }
        void Write(nlohmann::ordered_json& json) const;
        void Read(Core::State::RecordReader& reader);
    };

    void Load() override;

    const std::string& ActiveLevelId() const { return state.ActiveLevelId; }
    void SetActiveLevelId(const std::string& id);

    /// A developer control: erases every saved record, writes the store out and quits; nothing runs after it.
    void ClearProgress();
    /// A developer control: unlocks every level of the config in order, then switches to the map.
    void OpenAllLevels();

private:
    State state;
};

} // namespace Core::Game
