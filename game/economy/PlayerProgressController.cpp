#include "economy/PlayerProgressController.h"

#include "configs/ConfigHolder.h"
#include "economy/LevelsProgressController.h"
#include "ui/ScenesController.h"

#include "engine/Application.h"
#include "engine/Prefs.h"
#include "engine/World.h"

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

// The world halts with the quit: a component running later in the tick (the map records the levels it
// shows) would otherwise write progress back into the store just erased.
void PlayerProgressController::ClearProgress() {
    Engine::Prefs::DeleteAll();
    Engine::Prefs::Save();
    Engine::Application::Quit();
    Engine::World::Current().Halt();
}

void PlayerProgressController::OpenAllLevels() {
    for (const std::string& id : Core::Configs::ConfigHolder::Instance->LevelsConfig().GetLevelsIds())
        LevelsProgressController::Instance->UnlockLevel(id);
    ScenesController::Instance->LoadMap();
}

} // namespace Core::Game
