#pragma once

#include "engine/AudioClip.h"
#include "engine/Component.h"

#include <cstdint>
#include <memory>

namespace Engine {

/// Plays one clip at a time on its own voice; any number of sources may sound together.
/// Whether it is playing follows the clip's length on unscaled game time, so every backend
/// (the silent one included) answers the same on the same tick.
class AudioSource final : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    /// Sets the clip to play; assigning a clip stops the source.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    /// The clip, or nullptr.
    const std::shared_ptr<const AudioClip>& GetClip() const { return clip_; }

    /// Whether the next `Play` repeats the clip endlessly.
    void SetLoop(bool loop) { loop_ = loop; }
    bool GetLoop() const { return loop_; }

    /// Sets the volume, clamped to 0..1; a playing sound changes at once.
    void SetVolume(float volume);
    float GetVolume() const { return volume_; }

    /// Resumes a paused source; otherwise plays the clip from its start. Does nothing without a clip.
    void Play();
    /// Pauses a playing source where it is.
    void Pause();
    /// Stops the sound; the next `Play` starts from the beginning.
    void Stop();
    /// Playing and not yet at the end of a non-looping clip.
    bool IsPlaying() const;
    /// Seconds into the clip where the sound is (a loop counts from its latest repeat); 0 when stopped.
    double GetTime() const;

protected:
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };

    double Elapsed() const;
    int Voice();

    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    bool playingLoop_ = false;
    float volume_ = 1;
    State state_ = State::Stopped;
    double playedBefore_ = 0; // seconds heard before the last resume
    double resumedAt_ = 0;    // unscaled game time of the last start or resume
    int voice_ = -1;
    uint64_t voiceSession_ = 0;
};

} // namespace Engine
