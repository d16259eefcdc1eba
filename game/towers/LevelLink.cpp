/*
 * The level calls here have no effect: a search finds no enemies, a hit never kills and the wave
 * text is empty. `ShowWarning` does act, on the object it is given.
 */
#include "towers/LevelLink.h"

namespace TD::Game::LevelLink {

void Play(Core::Configs::AudioClipType, float) {}

void StartWave() {}

std::string GetWavesDescription() { return {}; }

void FindAttackableEnemys(Engine::Vector3, float, Engine::GameObject*, Core::Configs::AttackType,
                          std::vector<Engine::GameObject*>& found) {
    found.clear();
}

bool TryKill(Engine::GameObject&, int32_t, Core::Configs::AttackType) { return false; }

void TryStan(Engine::GameObject&, float, Core::Configs::AttackType) {}

void SlowDown(Engine::GameObject&, float) {}

} // namespace TD::Game::LevelLink

#include "engine/Text.h"

namespace TD::Game::LevelLink {

void ShowWarning(Engine::GameObject& warning, const std::string& text) {
    // The text is set before the object is activated, so the warning does not appear with its
    // previous words.
    if (auto* label = warning.GetComponentInChildren<Engine::Text>(true)) label->SetText(text);
    warning.SetActive(true);
}

} // namespace TD::Game::LevelLink
