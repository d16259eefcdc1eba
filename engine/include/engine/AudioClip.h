#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class ClipSamples;

/// A sound loaded from the asset folder; shared by every source that plays it.
class AudioClip final {
public:
    /// The clip at an asset path ("Sounds/tap" reads "Sounds/tap.wav"), loaded once and cached until
    /// `Audio::Shutdown`. Throws std::runtime_error "cant find audio clip by path <path>" when the file
    /// is missing. A file that cannot be decoded gives a silent clip, with one warning naming the path and
    /// the decoder's reason; it is not read again.
    static std::shared_ptr<const AudioClip> Load(std::string_view path);

    /// Made by `Load`; holds the backend's decoded samples.
    AudioClip(std::string path, double length, std::unique_ptr<ClipSamples> samples);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// The asset path it was loaded by.
    const std::string& Path() const { return path_; }
    /// Its length in seconds.
    double Length() const { return length_; }
    /// Whether it has samples to play: false for a file that could not be decoded.
    bool HasSamples() const { return samples_ != nullptr; }
    /// The backend's samples; only when `HasSamples`.
    const ClipSamples& Samples() const { return *samples_; }

private:
    std::string path_;
    double length_;
    std::unique_ptr<ClipSamples> samples_;
};

} // namespace Engine
