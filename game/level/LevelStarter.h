#pragma once

#include "configs/LevelsConfig.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

#include <optional>
#include <string>

namespace Core::Game {
class LevelController;
}

namespace TD::Game {

/// The level scene's starter: on its first frame it builds the road and announces the level. The level's
/// routines run on it, so they end with the level scene.
class LevelStarter final : public Engine::Component {
public:
    /// The live level scene's starter, or empty outside a level.
    static inline Engine::Ref<LevelStarter> Instance;

    std::string defaultLevelId = "000";
    /// Where the road is cloned.
    Engine::Ref<Engine::GameObject> environmentTransform;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::optional<Core::Configs::LevelsConfig::LevelInfo> currentLevelInfo;
    Core::Game::LevelController* levelController = nullptr;
};

} // namespace TD::Game
