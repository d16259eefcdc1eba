/*
 * Reads the scene map from JSON and answers lookups by type; until the map is read, a lookup finds
 * no scene and throws.
 */
#include "configs/ScenesConfig.h"

namespace Core::Configs {

const std::string& ScenesConfig::GetSceneIdByType(SceneType sceneType) const {
    return scenesDict.Get(sceneType, "cant find scene by scene type {0}");
}

void from_json(const nlohmann::json& json, ScenesConfig& config) {
    ConfigJson::ExpectFields(json, {"scenesDict"});
    config.scenesDict = ConfigJson::Read<ScenesConfig::SceneSettings>(json, "scenesDict");
}

} // namespace Core::Configs
