#pragma once

#include "configs/SceneType.h"
#include "core/StateController.h"

#include <string>

namespace Core::Configs {
class ScenesConfig;
}

namespace Core::Game {

/// Switches between the map and the level scene: closes the open windows, lays the loading scene over the
/// current one, loads the target scene alone and then fires `SceneChanged`.
///
/// A request made while a switch is under way replaces its target, so a double tap never loads two scenes:
/// while the loading scene is still on its way the switch simply goes on to the latest target; when a
/// different target is asked for while the previous one is already loading, the loading scene is laid over
/// that one too and the switch goes on to the latest target, with one `SceneChanged` at the end.
class ScenesController final : public Core::State::StateController<ScenesController> {
public:
    // The start-up's Load stays visible beside the private scene switch of the same name.
    using Core::State::StateController<ScenesController>::Load;
    void Init() override;

    void LoadMap();
    void LoadGame();
    /// The type most recently requested (LOADING until the first request).
    Core::Configs::SceneType CurrentSceneType() const { return currentSceneType_; }
    /// Whether a switch is under way: from a request until `SceneChanged`.
    bool IsSwitching() const { return phase_ != Phase::Idle; }

private:
    enum class Phase { Idle, WaitingForLoading, WaitingForTarget };

    void Load(Core::Configs::SceneType sceneType);
    void LoadLoadingScene();
    void OnLoadingLoadComplete();
    void FireSceneChangedEvent();

    std::string _nextScene;
    Core::Configs::SceneType _nextSceneType = Core::Configs::SceneType::LOADING;
    const Core::Configs::ScenesConfig* scenesConfig = nullptr;
    Core::Configs::SceneType currentSceneType_ = Core::Configs::SceneType::LOADING;
    Phase phase_ = Phase::Idle;
    Core::Configs::SceneType loadingTargetType_ = Core::Configs::SceneType::LOADING;
};

} // namespace Core::Game
