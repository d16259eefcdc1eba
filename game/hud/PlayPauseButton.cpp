/*
 * Shows the button at the start and after a completed wave unless it was the last, and hides it on
 * the press that starts a wave.
 */
#include "hud/PlayPauseButton.h"

#include "core/EventManager.h"
#include "level/LevelController.h"

#include "engine/GameObject.h"

namespace TD::Game::UI {

using Core::Events::CompleteWave;
using Core::Events::EventManager;

void PlayPauseButton::Start() {
    RefreshView(true);
    subscription = EventManager::Subscribe(this, &PlayPauseButton::OnCompleteWave);
}

void PlayPauseButton::RefreshView(bool isActive) {
    GetGameObject().SetActive(isActive);
    // A killed fade can leave the glow at any alpha, so it returns to full white before the next
    // fade starts from there.
    if (glowEffect) glowEffect->SetColor(Engine::Color::White());
    if (!isActive) return;
    Engine::Tween::ShakeScale(GetTransform(), 0.1f, 1.0f, 10, 90, true);
    // The loop has no end of its own, so the handle is kept for the press to kill.
    if (glowEffect) seq = Engine::Tween::Fade(*glowEffect, 0, 1.3f).SetLoops(-1, Engine::LoopType::Yoyo);
}

void PlayPauseButton::OnButtonClick() {
    isPlaying = !isPlaying;
    RefreshView(false);
    seq.Kill();
    if (isPlaying) Core::Game::LevelController::Instance->StartWave();
}

void PlayPauseButton::OnCompleteWave(const CompleteWave& event) {
    // Cleared so that the next press flips it to true and starts a wave.
    isPlaying = false;
    RefreshView(!event.IsLast);
}

} // namespace TD::Game::UI
