#pragma once

#include "configs/AuthoredMap.h"
#include "configs/SceneType.h"

#include <string>

namespace Core::Configs {

/// The scene name the engine's loader knows for each scene type.
class ScenesConfig final {
public:
    using SceneSettings = AuthoredMap<SceneType, std::string>;

    /// The scenes as authored.
    const SceneSettings& ScenesDict() const { return scenesDict; }
    /// Throws "cant find scene by scene type {0}" for a type without a scene.
    const std::string& GetSceneIdByType(SceneType sceneType) const;

    friend void from_json(const nlohmann::json& json, ScenesConfig& config);

private:
    SceneSettings scenesDict;
};

} // namespace Core::Configs
