/*
 * Switches scenes in two loads: the loading scene is added first, then the target replaces what is
 * loaded, and `SceneChanged` fires at the end. `Init` must run before a load is asked for, as it
 * fetches the scene config.
 */
#include "ui/ScenesController.h"

#include "configs/ConfigHolder.h"
#include "core/EventManager.h"
#include "core/GameEvents.h"
#include "ui/WindowsController.h"

#include "engine/World.h"

namespace Core::Game {

using Core::Configs::SceneType;

void ScenesController::Init() {
    StateController::Init();
    scenesConfig = &Core::Configs::ConfigHolder::Instance->ScenesConfig();
}

void ScenesController::LoadMap() { Load(SceneType::MAP); }

void ScenesController::LoadGame() { Load(SceneType::GAME); }

void ScenesController::Load(SceneType sceneType) {
    UI::WindowsController::Instance->CloseAllWindows();
    // Looked up before anything changes: a type without a scene leaves the switch under way as it was.
    _nextScene = scenesConfig->GetSceneIdByType(sceneType);
    _nextSceneType = sceneType;
    // A request during a switch starts no second chain; it only replaces the target, which the
    // running one picks up.
    if (phase_ == Phase::Idle) LoadLoadingScene();
    currentSceneType_ = sceneType;
}

void ScenesController::LoadLoadingScene() {
    Engine::LoadSceneAsync(scenesConfig->GetSceneIdByType(SceneType::LOADING),
                           Engine::LoadSceneMode::Additive, [this] { OnLoadingLoadComplete(); });
    phase_ = Phase::WaitingForLoading;
}

void ScenesController::OnLoadingLoadComplete() {
    phase_ = Phase::WaitingForTarget;
    loadingTargetType_ = _nextSceneType;
    Engine::LoadSceneAsync(_nextScene, Engine::LoadSceneMode::Single, [this] { FireSceneChangedEvent(); });
}

void ScenesController::FireSceneChangedEvent() {
    // If GAME was asked for while MAP was loading, the types differ: the loading scene comes back
    // and `SceneChanged` does not fire for MAP.
    if (_nextSceneType != loadingTargetType_) {
        LoadLoadingScene();
        return;
    }
    phase_ = Phase::Idle;
    Core::Events::EventManager::Fire(Core::Events::SceneChanged(_nextSceneType));
}

} // namespace Core::Game
