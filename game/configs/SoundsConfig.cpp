/*
 * Reads the clip lists from JSON, looks named clips up by type and hands out the hit clips in
 * rotation.
 */
#include "configs/SoundsConfig.h"

namespace Core::Configs {

const std::string& SoundsConfig::GetClipByType(AudioClipType clipType) const {
    return soundsDict.Get(clipType, "cant find audio clip by type {0}");
}

const std::string& SoundsConfig::GetRandomHitClip() {
    const std::string& clip = hitClips.at(static_cast<size_t>(indexOfHitClip));
    // Wraps after the last clip: with three clips the index runs 0, 1, 2, 0. An empty list has
    // already thrown above, before the index moves.
    if (++indexOfHitClip == static_cast<int32_t>(hitClips.size())) indexOfHitClip = 0;
    return clip;
}

void from_json(const nlohmann::json& json, SoundsConfig& config) {
    ConfigJson::ExpectFields(json, {"hitClips", "soundsDict"});
    config.hitClips = ConfigJson::Read<std::vector<std::string>>(json, "hitClips");
    config.soundsDict = ConfigJson::Read<SoundsConfig::SoundsSettings>(json, "soundsDict");
}

} // namespace Core::Configs
