#include "economy/PlayerProgressController.h"

namespace Core::Game {

void PlayerProgressController::State::Write(nlohmann::ordered_json& json) const {
    json["ActiveLevelId"] = ActiveLevelId;
}

void PlayerProgressController::State::Read(Core::State::RecordReader& reader) {
    reader.Read("ActiveLevelId", ActiveLevelId);
}

void PlayerProgressController::Load() { state.TryLoad(state); }

void PlayerProgressController::SetActiveLevelId(const std::string& id) {
    state.SetActiveLevel(id);
    state.Save(state);
}

} // namespace Core::Game
