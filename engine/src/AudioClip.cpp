/*
 * Loads clips by asset path without the ".wav" ending and shares each one through the cache in
 * AudioService. A missing file throws and is not cached, while an undecodable one is cached
 * without samples and with length 0.
 */
#include "engine/AudioClip.h"

#include "AudioBackend.h"
#include "engine/Assets.h"
#include "engine/Log.h"

#include <stdexcept>

namespace Engine {

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view path) {
    auto& clips = AudioService::Clips();
    if (auto found = clips.find(path); found != clips.end()) return found->second;

    const std::string file = std::string(path) + ".wav";
    if (!Assets::Exists(file)) throw std::runtime_error("cant find audio clip by path " + std::string(path));
    double seconds = 0;
    std::string error;
    auto samples = AudioService::Backend().Load(Assets::Resolve(file), seconds, error);
    // Kept as a silent clip, so a broken file is decoded and reported once, not on every use.
    if (!samples)
        Log::Warning("cannot read audio clip " + std::string(path) + ": " + error + "; it stays silent");
    // std::move only passes a reference here, so the length test still sees the samples, in
    // whatever order the arguments are evaluated.
    auto clip =
        std::make_shared<const AudioClip>(std::string(path), samples ? seconds : 0, std::move(samples));
    clips.emplace(std::string(path), clip);
    return clip;
}

AudioClip::AudioClip(std::string path, double length, std::unique_ptr<ClipSamples> samples)
    : path_(std::move(path)), length_(length), samples_(std::move(samples)) {}

// Defined here, where AudioBackend.h makes ClipSamples a complete type that can be deleted.
AudioClip::~AudioClip() = default;

} // namespace Engine
