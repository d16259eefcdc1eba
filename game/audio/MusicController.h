#pragma once

#include "configs/MapConfig.h"
#include "configs/SceneType.h"
#include "core/GameEvents.h"
#include "core/Progress.h"
#include "core/StateController.h"
#include "core/Subscription.h"

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Object.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class Routine;
}

namespace Core::Game {

class CustomAudio;

/// Plays one looping track per scene on a music source that outlives every scene, cross-fading on each
/// scene change, and keeps the player's music on/off switch. A level plays the track of its world on the
/// map (Core::Configs::MapConfig), the gameplay track when the map gives its world none.
class MusicController final : public Core::State::StateController<MusicController> {
public:
    static constexpr const char* DEFAULT_MUSIC_PATH = "Music/main_theme";
    static constexpr const char* GAMEPLAY_MUSIC_PATH = "Music/game_play";
    static constexpr float MAX_MUSIC_VOLUME = 0.4f;

    struct State final : Core::State::Progress<State> {
        static constexpr const char* Key = "MUSIC_STATE";
        float Volume = MAX_MUSIC_VOLUME; // an on/off switch: MAX_MUSIC_VOLUME on, 0 off
        void Write(nlohmann::ordered_json& json) const;
        void Read(Core::State::RecordReader& reader);
    };

    void Load() override;
    /// Creates "SceneMusic", kept across scene loads, loads the map's and the gameplay tracks and each
    /// world's, and starts the map's; raises "cant find audio clip by path <path>" for a missing track.
    void Init() override;
    void PostInit() override;
    void Reset() override;

    void OnSceneChanged(const Core::Events::SceneChanged& args);
    /// With music on, fades the current track out and `sceneType`'s in from its start; with music off it
    /// only changes the clip. A scene without a track raises "cant find music for scene <type>".
    void OnSceneChanged(Core::Configs::SceneType sceneType);

    /// Turns music on or off at once and saves the choice; returns `enable`. Turning it off ends a cross-fade
    /// under way, leaving the new scene's track in place, silent.
    bool SetVolume(bool enable);
    bool GetSoundState() const { return state.Volume != 0; }
    /// Plays the source if music is on and it is not playing.
    void Play();
    void Pause();
    /// The music stops while the game is out of the player's focus and goes on when it is back.
    void Update() override;

private:
    void ApplyAudioSourceVolume();
    static std::shared_ptr<const Engine::AudioClip> LoadClip(const std::string& path);
    const std::shared_ptr<const Engine::AudioClip>& ClipOf(Core::Configs::SceneType sceneType) const;
    Engine::Routine CrossFade(Core::Configs::SceneType sceneType);
    Engine::Routine Fade(bool inc);
    void StopCrossFade();

    std::map<Core::Configs::SceneType, std::shared_ptr<const Engine::AudioClip>> scenesAudioDict;
    Core::Configs::MapConfig map;
    // The worlds' tracks by path.
    std::map<std::string, std::shared_ptr<const Engine::AudioClip>> worldsAudio;
    Engine::Ref<CustomAudio> customAudioSource;
    Engine::Ref<Engine::AudioSource> sceneAudioSource;
    // The scene whose track the cross-fade under way has not yet put on.
    std::optional<Core::Configs::SceneType> fadingTo;
    State state;
    bool focused = true;
    Core::Events::Subscription subscription;
};

} // namespace Core::Game
