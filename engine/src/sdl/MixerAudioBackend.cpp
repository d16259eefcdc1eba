/*
 * Loads sound files as mixer chunks and plays them on channels lent out from a free list. A voice
 * number is the channel number itself, so the playback calls pass it straight to the mixer. The
 * constructor must learn the device's actual format first, because Load divides a chunk's byte
 * length by it.
 */
#include "sdl/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {
namespace {

class MixerSamples final : public ClipSamples {
public:
    explicit MixerSamples(Mix_Chunk* chunk) : chunk(chunk) {}
    // Sole owner of the chunk, hence no copying: a second owner would free it twice.
    ~MixerSamples() override { Mix_FreeChunk(chunk); }
    MixerSamples(const MixerSamples&) = delete;
    MixerSamples& operator=(const MixerSamples&) = delete;

    Mix_Chunk* chunk;
};

// Scales 0..1 to the mixer's integer range, rounding to nearest: 0.4 of 128 is 51.2, so 51.
int MixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

} // namespace

MixerAudioBackend::MixerAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw std::runtime_error(SDL_GetError());
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        // Copied first, as shutting the subsystem down may replace the error text.
        std::string reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error(reason);
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may differ from what was requested. At 44100 Hz, 16-bit stereo this gives 176400
    // bytes a second.
    Mix_QuerySpec(&frequency, &format, &channels);
    bytesPerSecond_ = double(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    // Channels are handed out by us, never picked by the mixer.
    channelCount_ = Mix_AllocateChannels(-1);
    // Pushed highest first, so channel 0 is at the back and is lent first.
    for (int channel = channelCount_ - 1; channel >= 0; --channel)
        freeChannels_.push_back(channel);
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<ClipSamples> MixerAudioBackend::Load(const std::filesystem::path& file, double& seconds,
                                                     std::string& error) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
        error = Mix_GetError();
        return nullptr;
    }
    // The chunk is already converted to the device format: 352800 bytes at 176400 a second last 2
    // s.
    seconds = bytesPerSecond_ > 0 ? chunk->alen / bytesPerSecond_ : 0;
    return std::make_unique<MixerSamples>(chunk);
}

int MixerAudioBackend::OpenVoice() {
    if (freeChannels_.empty()) {
        // Doubling from 8 to 16 adds channels 15 down to 8, so 8 goes out next; the minimum of 8
        // covers a count of zero.
        const int grown = std::max(8, channelCount_ * 2);
        Mix_AllocateChannels(grown);
        for (int channel = grown - 1; channel >= channelCount_; --channel)
            freeChannels_.push_back(channel);
        channelCount_ = grown;
    }
    const int channel = freeChannels_.back();
    freeChannels_.pop_back();
    return channel;
}

void MixerAudioBackend::CloseVoice(int voice) {
    // Silenced before it is listed as free, so the next holder gets an idle channel.
    Mix_HaltChannel(voice);
    freeChannels_.push_back(voice);
}

void MixerAudioBackend::Start(int voice, const ClipSamples& samples, bool loop, float volume) {
    Mix_Volume(voice, MixerVolume(volume));
    // The cast requires samples made by this backend's Load. A loop count of -1 repeats without
    // end, 0 plays once.
    Mix_PlayChannel(voice, static_cast<const MixerSamples&>(samples).chunk, loop ? -1 : 0);
}

void MixerAudioBackend::Pause(int voice) { Mix_Pause(voice); }

void MixerAudioBackend::Resume(int voice) { Mix_Resume(voice); }

void MixerAudioBackend::Halt(int voice) { Mix_HaltChannel(voice); }

void MixerAudioBackend::SetVolume(int voice, float volume) { Mix_Volume(voice, MixerVolume(volume)); }

} // namespace Engine
