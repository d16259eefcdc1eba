/*
 * Starts the rise, the fade and the delayed removal together, all timed from DURATION.
 */
#include "enemies/RewardPopup.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/World.h"

#include <string>

namespace TD::Game {

void RewardPopup::Show(int32_t coins) {
    if (text) {
        text->SetText("+" + std::to_string(coins));
        // The fade waits 0.66 seconds and takes the remaining 0.44, ending as the object goes.
        Engine::Tween::Fade(*text, 0, DURATION * 0.4f).SetDelay(DURATION * 0.6f);
    }
    Engine::Transform& transform = GetTransform();
    Engine::Tween::Move(transform, transform.GetPosition() + Engine::Vector3(0, RISE, 0), DURATION);
    Engine::Destroy(&GetGameObject(), DURATION);
}

} // namespace TD::Game
