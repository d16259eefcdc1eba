#pragma once

#include "AudioBackend.h"

namespace Engine {

/// Plays nothing, but reads every clip so lengths and decoding errors match the device's.
class SilentAudioBackend final : public AudioBackend {
public:
    std::unique_ptr<ClipSamples> Load(const std::filesystem::path& file, double& seconds,
                                      std::string& error) override;
    int OpenVoice() override { return nextVoice_++; }
    void CloseVoice(int) override {}
    void Start(int, const ClipSamples&, bool, float) override {}
    void Pause(int) override {}
    void Resume(int) override {}
    void Halt(int) override {}
    void SetVolume(int, float) override {}

private:
    int nextVoice_ = 0;
};

} // namespace Engine
