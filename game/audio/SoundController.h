#pragma once

#include "configs/AudioClipType.h"
#include "core/Progress.h"
#include "core/StateController.h"

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

#include <memory>
#include <vector>

namespace Core::Configs {
class SoundsConfig;
}

namespace Engine {
class Component;
class Routine;
} // namespace Engine

namespace Core::Game {

/// Plays the sound effects on a pool of sources that grows on demand, so effects overlap freely, and keeps
/// the player's sound on/off switch.
class SoundController final : public Core::State::StateController<SoundController> {
public:
    static constexpr const char* DEFAULT_CLICK_PATH = "Sounds/tap";

    struct State final : Core::State::Progress<State> {
        static constexpr const char* Key = "SOUND_STATE";
        float Volume = 1; // an on/off switch: 1 on, 0 off
        void Write(nlohmann::ordered_json& json) const;
        void Read(Core::State::RecordReader& reader);
    };

    void Load() override;
    /// Creates "SceneSounds", kept across scene loads, and loads the tap sound; raises
    /// "cant find audio clip by path Sounds/tap" without it.
    void Init() override;
    void Reset() override;

    /// Turns sound on or off and saves the choice; returns `enable`.
    bool SetVolume(bool enable);
    bool GetSoundState() const { return state.Volume != 0; }

    /// The tap sound of an interface button, at full volume.
    void PlayClick();
    /// The clip the sounds config names for `type`; its lookup error is raised even with sound off.
    void Play(Core::Configs::AudioClipType type, float volume);
    /// The next enemy-hit clip, 0.1 scaled seconds later, on the level scene's starter so a hit still
    /// waiting ends with the level.
    void PlayEnemyHitClip();
    /// As above on `host`; with no host nothing is played and one line is logged.
    void PlayEnemyHitClip(Engine::Component* host);

private:
    void Play(const std::shared_ptr<const Engine::AudioClip>& clip, float volume);
    Engine::Routine PlayNextHitClipLater();
    static std::shared_ptr<const Engine::AudioClip> LoadClip();
    Engine::AudioSource& GetAudioSourceFromPool();

    std::vector<Engine::Ref<Engine::AudioSource>> sceneAudioSources;
    std::shared_ptr<const Engine::AudioClip> tapSound;
    Engine::Ref<Engine::GameObject> soundGo;
    Core::Configs::SoundsConfig* soundConfig = nullptr;
    State state;
};

} // namespace Core::Game
