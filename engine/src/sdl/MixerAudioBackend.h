#pragma once

#include "AudioBackend.h"

#include <string>
#include <vector>

namespace Engine {

/// Plays clips on the sound device through SDL_mixer, one mixer channel per voice.
class MixerAudioBackend final : public AudioBackend {
public:
    /// Opens the device; throws std::runtime_error with SDL's reason when there is none.
    MixerAudioBackend();
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    std::unique_ptr<ClipSamples> Load(const std::filesystem::path& file, double& seconds,
                                      std::string& error) override;
    int OpenVoice() override;
    void CloseVoice(int voice) override;
    void Start(int voice, const ClipSamples& samples, bool loop, float volume) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void Halt(int voice) override;
    void SetVolume(int voice, float volume) override;

private:
    int channelCount_ = 0;
    std::vector<int> freeChannels_;
    double bytesPerSecond_ = 0;
};

} // namespace Engine
