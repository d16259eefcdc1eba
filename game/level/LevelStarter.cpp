/*
 * Connects a freshly opened level scene to LevelController. Awake publishes this object as the
 * starter and routine host, Start makes sure a level is loaded before it spawns the road and fires
 * StartLevel, and OnDestroy withdraws both registrations.
 */
#include "level/LevelStarter.h"

#include "configs/ConfigHolder.h"
#include "core/EventManager.h"
#include "core/GameEvents.h"
#include "core/LevelRoutineHost.h"
#include "level/LevelController.h"

namespace TD::Game {

void LevelStarter::Awake() {
    Instance = this;
    Core::State::LevelRoutineHost::Set(this);
}

void LevelStarter::Start() {
    levelController = Core::Game::LevelController::Instance;
    currentLevelInfo = levelController->CurrentLevelInfo();
    if (!currentLevelInfo) {
        currentLevelInfo =
            Core::Configs::ConfigHolder::Instance->LevelsConfig().GetLevelInfoById(defaultLevelId);
        // Must come before SpawnRoad, which reads the level stored in the controller.
        levelController->LoadLevel(*currentLevelInfo);
    }
    levelController->SpawnRoad(environmentTransform ? &environmentTransform->GetTransform() : nullptr);
    Core::Events::EventManager::Fire(Core::Events::StartLevel(currentLevelInfo->Id()));
}

void LevelStarter::OnDestroy() {
    // A newer starter may have taken the place already, and its entry must stay.
    if (Instance.Get() == this) Instance.Reset();
    Core::State::LevelRoutineHost::Leave(this);
}

} // namespace TD::Game
