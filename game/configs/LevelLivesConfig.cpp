/*
 * Reads a level's starting lives from JSON, with 100 as the fallback and 1 as the minimum.
 */
#include "configs/LevelLivesConfig.h"

#include "configs/ConfigJson.h"

namespace Core::Configs {

void from_json(const nlohmann::json& json, LevelLivesConfig& config) {
    ConfigJson::ExpectFields(json, {"totalLives"});
    config.totalLives = ConfigJson::ReadOrAtLeast<int32_t>(json, "totalLives", 100, 1);
}

} // namespace Core::Configs
