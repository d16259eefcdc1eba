#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Engine {

class AudioClip;

/// Decoded samples of a clip, in the form a backend plays.
class ClipSamples {
public:
    virtual ~ClipSamples() = default;
};

/// What plays sound: the SDL mixer on a device, or a silent stand-in. Voices are numbered
/// channels a source keeps for its life.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// Decodes a WAV file and its length in seconds; null when it cannot (the reason in `error`).
    virtual std::unique_ptr<ClipSamples> Load(const std::filesystem::path& file, double& seconds,
                                              std::string& error) = 0;
    /// Reserves a voice.
    virtual int OpenVoice() = 0;
    /// Halts a voice and gives it back.
    virtual void CloseVoice(int voice) = 0;
    /// Plays samples on a voice from their start.
    virtual void Start(int voice, const ClipSamples& samples, bool loop, float volume) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void Halt(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
};

namespace AudioService {
/// The backend, opened on first use.
AudioBackend& Backend();
/// Changes whenever the backend is replaced, so voices of a closed one are never reused.
uint64_t Session();
/// Clips loaded so far by asset path; emptied at shutdown.
std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& Clips();
} // namespace AudioService

} // namespace Engine
