#pragma once

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/World.h"

#include <string>
#include <vector>

// Reads the sound pool the way a listener hears it: which source plays which clip.
struct SoundPoolProbe final {
    static std::vector<Engine::AudioSource*> Sources() {
        Engine::GameObject* pool = Engine::Find("SceneSounds");
        return pool ? pool->GetComponents<Engine::AudioSource>() : std::vector<Engine::AudioSource*>{};
    }
    // The clip each source is playing, "" for a silent one, in pool order.
    static std::vector<std::string> Playing() {
        std::vector<std::string> clips;
        for (Engine::AudioSource* source : Sources())
            clips.push_back(source->IsPlaying() ? source->GetClip()->Path() : "");
        return clips;
    }
    static bool IsPlaying(const std::string& clip) {
        for (const std::string& playing : Playing())
            if (playing == clip) return true;
        return false;
    }
};
