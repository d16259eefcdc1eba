/*
 * Sets the engine's time scale in answer to level events, to direct calls such as the speed-up
 * button's, and to the window's focus. Init subscribes the event handlers and Reset clears what it
 * kept. Update polls the focus: losing it pauses the game and remembers the speed, regaining it
 * restores that speed.
 */
#include "hud/TimelapsController.h"

#include "core/EventManager.h"

#include "engine/Application.h"
#include "engine/Time.h"

namespace Core::Game {

using Core::Events::EventManager;

void TimelapsController::Init() {
    StateController::Init();
    subscriptions.push_back(EventManager::Subscribe(this, &TimelapsController::OnStartMap));
    subscriptions.push_back(EventManager::Subscribe(this, &TimelapsController::OnStartGame));
    subscriptions.push_back(EventManager::Subscribe(this, &TimelapsController::OnFinishedLevel));
}

void TimelapsController::Reset() {
    StateController::Reset();
    subscriptions.clear();
}

void TimelapsController::OnStartMap(const Core::Events::StartMap&) { NormalizeTimeScale(); }

void TimelapsController::OnStartGame(const Core::Events::StartLevel&) { NormalizeTimeScale(); }

void TimelapsController::OnFinishedLevel(const Core::Events::FinishedLevel& finished) {
    if (!finished.WinResult()) SetPause();
}

void TimelapsController::SetPause() {
    Engine::Time::SetTimeScale(0);
    EventManager::Fire(Core::Events::SetPause(true));
}

void TimelapsController::Speedup() { Engine::Time::SetTimeScale(SPEEDUP_SCALE); }

// A speed the game sets while out of focus (a level starting) is the one it resumes at.
void TimelapsController::Update() {
    if (!Engine::Application::IsFocused()) {
        const float scale = Engine::Time::GetTimeScale();
        // A scale of 0 here is the pause made below, so the remembered speed stands. Any other
        // scale was set meanwhile; it is remembered in its place and paused again.
        if (outOfFocus && scale == 0) return;
        scaleBeforeFocusLoss = scale;
        outOfFocus = true;
        if (scale != 0) SetPause();
        return;
    }
    if (!outOfFocus) return;
    outOfFocus = false;
    // A remembered 6 returns to 6, and a 0, from a game already paused when focus went, stays
    // paused.
    if (scaleBeforeFocusLoss == SPEEDUP_SCALE)
        Speedup();
    else if (scaleBeforeFocusLoss != 0)
        NormalizeTimeScale();
}

void TimelapsController::NormalizeTimeScale() {
    Engine::Time::SetTimeScale(1);
    EventManager::Fire(Core::Events::SetPause(false));
}

} // namespace Core::Game
