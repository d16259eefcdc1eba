/*
 * Switches the game between sped-up and normal time through the controller, and tints its own
 * image by a flag that a press flips.
 */
#include "hud/SpeedupButton.h"

#include "hud/TimelapsController.h"

#include "engine/GameObject.h"
#include "engine/Image.h"

namespace TD::Game::UI {

void SpeedupButton::Start() { RefreshView(); }

void SpeedupButton::RefreshView() {
    if (auto* image = GetGameObject().GetComponent<Engine::Image>())
        image->SetColor(isActiveSpeedUp ? Engine::Color(0.5f, 0.5f, 0.5f, 1) : Engine::Color::White());
}

void SpeedupButton::OnButtonClick() {
    // Flipped first, because both the tint and the choice of speed read the new state.
    isActiveSpeedUp = !isActiveSpeedUp;
    RefreshView();
    if (isActiveSpeedUp)
        Core::Game::TimelapsController::Instance->Speedup();
    else
        Core::Game::TimelapsController::Instance->NormalizeTimeScale();
}

} // namespace TD::Game::UI
