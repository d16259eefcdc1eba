/*
 * Decodes each WAV only to validate it and measure its length, then drops the samples and returns
 * an empty clip.
 */
#include "headless/SilentAudioBackend.h"

#include <SDL.h>

namespace Engine {

std::unique_ptr<ClipSamples> SilentAudioBackend::Load(const std::filesystem::path& file, double& seconds,
                                                      std::string& error) {
    SDL_AudioSpec format;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &format, &buffer, &bytes)) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_FreeWAV(buffer);
    // For example, 44100 Hz 16-bit stereo is 176400 bytes per second, so 88200 bytes last 0.5
    // seconds.
    const double bytesPerSecond =
        double(format.freq) * format.channels * (SDL_AUDIO_BITSIZE(format.format) / 8);
    seconds = bytesPerSecond > 0 ? bytes / bytesPerSecond : 0;
    return std::make_unique<ClipSamples>();
}

} // namespace Engine
