/*
 * Plays one clip on a backend voice and works out its position from the world's unscaled time,
 * without asking the backend. The time played is playedBefore_ plus, while playing, the time since
 * resumedAt_. Voice opens a voice when first needed and again once the audio session has changed.
 */
#include "engine/AudioSource.h"

#include "AudioBackend.h"
#include "engine/Log.h"
#include "engine/World.h"

#include <cmath>

namespace Engine {
namespace {

double Now() {
    const World* world = World::CurrentOrNull();
    return world ? world->unscaledTotal : 0;
}

} // namespace

// After a session change the number belongs to a closed backend and must not close a voice of the
// new one.
AudioSource::~AudioSource() {
    if (voice_ >= 0 && voiceSession_ == AudioService::Session()) AudioService::Backend().CloseVoice(voice_);
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Stops before the swap, while the old clip and the samples being played are still held.
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = volume > 1 ? 1 : volume >= 0 ? volume : 0; // NaN counts as silence
    if (state_ != State::Stopped) AudioService::Backend().SetVolume(Voice(), volume_);
}

// Resumes a paused sound where it was; otherwise starts from the beginning, even if already
// playing.
void AudioSource::Play() {
    if (!clip_ || !clip_->HasSamples()) return;
    if (state_ == State::Paused) {
        AudioService::Backend().Resume(Voice());
        state_ = State::Playing;
        resumedAt_ = Now();
        return;
    }
    AudioService::Backend().Start(Voice(), clip_->Samples(), loop_, volume_);
    if (Log::Writes(LogLevel::Info)) Log::Info("sound: " + clip_->Path());
    state_ = State::Playing;
    // The running sound keeps the loop setting it was started with, whatever loop_ becomes later.
    playingLoop_ = loop_;
    playedBefore_ = 0;
    resumedAt_ = Now();
}

void AudioSource::Pause() {
    if (!IsPlaying()) return;
    AudioService::Backend().Pause(Voice());
    // Must come before the state changes, since Elapsed adds the current stretch only while
    // playing: 1 s before plus 10 to 12.5 gives 3.5.
    playedBefore_ = Elapsed();
    state_ = State::Paused;
}

void AudioSource::Stop() {
    if (state_ != State::Stopped) AudioService::Backend().Halt(Voice());
    state_ = State::Stopped;
}

bool AudioSource::IsPlaying() const {
    // Tick lengths summed in floating point fall just short of a clip that ends on a tick.
    constexpr double Slack = 1e-6;
    return state_ == State::Playing && (playingLoop_ || Elapsed() + Slack < clip_->Length());
}

double AudioSource::GetTime() const {
    if (state_ == State::Stopped) return 0;
    const double length = clip_->Length();
    const double elapsed = Elapsed();
    // For a 2 s clip after 5 s, a loop is at 1 s, and a single play stays at 2 s.
    if (playingLoop_) return length > 0 ? std::fmod(elapsed, length) : 0;
    return elapsed < length ? elapsed : length;
}

void AudioSource::OnDisable() { Stop(); }

double AudioSource::Elapsed() const {
    return playedBefore_ + (state_ == State::Playing ? Now() - resumedAt_ : 0);
}

int AudioSource::Voice() {
    if (voice_ < 0 || voiceSession_ != AudioService::Session()) {
        voice_ = AudioService::Backend().OpenVoice();
        voiceSession_ = AudioService::Session();
    }
    return voice_;
}

} // namespace Engine
