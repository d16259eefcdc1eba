#pragma once

#include "configs/AudioClipType.h"
#include "configs/AuthoredMap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Core::Configs {

/// Sound clips by asset name: the named sounds and the enemy-hit sounds played in turn.
class SoundsConfig final {
public:
    using SoundsSettings = AuthoredMap<AudioClipType, std::string>;

    /// The clips as authored: the hit sounds, then the named ones.
    const std::vector<std::string>& HitClips() const { return hitClips; }
    const SoundsSettings& SoundsDict() const { return soundsDict; }
    /// Throws "cant find audio clip by type {0}" for a type without a clip.
    const std::string& GetClipByType(AudioClipType clipType) const;
    /// The next hit clip in turn (a rotation, despite the name); throws std::out_of_range when there are
    /// none.
    const std::string& GetRandomHitClip();

    friend void from_json(const nlohmann::json& json, SoundsConfig& config);

private:
    std::vector<std::string> hitClips;
    SoundsSettings soundsDict;
    // Lives as long as the loaded config and is never saved.
    int32_t indexOfHitClip = 0;
};

} // namespace Core::Configs
