/*
 * Holds the sound state of the whole process: the mode, the backend, the loaded clips and a
 * session number. Init only records the mode; the backend opens at the first call to
 * AudioService::Backend, and Shutdown returns to the unopened state.
 */
#include "engine/Audio.h"

#include "AudioBackend.h"
#include "engine/AudioClip.h"
#include "engine/Log.h"
#include "headless/SilentAudioBackend.h"
#include "sdl/MixerAudioBackend.h"

#include <stdexcept>

namespace Engine {
namespace {

struct AudioState {
    bool headless = true;
    std::unique_ptr<AudioBackend> backend;
    uint64_t session = 0;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
};

AudioState& State() {
    static AudioState state;
    return state;
}

// A device that cannot be opened leaves the game running on the silent backend, with one warning
// per opening.
std::unique_ptr<AudioBackend> OpenBackend(bool headless) {
    if (!headless) {
        try {
            return std::make_unique<MixerAudioBackend>();
        } catch (const std::runtime_error& e) {
            Log::Warning(std::string("sound: no audio device, playing silently (") + e.what() + ")");
        }
    }
    return std::make_unique<SilentAudioBackend>();
}

} // namespace

void Audio::Init(bool headless) {
    Shutdown();
    State().headless = headless;
}

void Audio::Shutdown() {
    AudioState& state = State();
    // Clips hold the backend's samples, so they go before it.
    state.clips.clear();
    // Counted only when a backend was really open, so an Init before first use leaves the number
    // unchanged and voices stay valid.
    if (state.backend) ++state.session;
    state.backend.reset();
}

namespace AudioService {

AudioBackend& Backend() {
    AudioState& state = State();
    if (!state.backend) state.backend = OpenBackend(state.headless);
    return *state.backend;
}

uint64_t Session() { return State().session; }

std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& Clips() { return State().clips; }

} // namespace AudioService

} // namespace Engine
