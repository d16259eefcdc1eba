/*
 * Declares a component that follows window events through subscriptions it holds itself.
 */
#pragma once

#include "core/GameEvents.h"
#include "core/Subscription.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

#include <vector>

namespace TD::Game::UI {

/// Hides `uiElement` while the start-level window is open over the level.
class GamePlayCanvas final : public Engine::Component {
public:
    GamePlayCanvas() = default;
    // Not copyable: the subscriptions are taken out with this object's own address, so they belong
    // to this instance and not to a duplicate.
    GamePlayCanvas(const GamePlayCanvas&) = delete;
    GamePlayCanvas& operator=(const GamePlayCanvas&) = delete;

    Engine::Ref<Engine::GameObject> uiElement;

protected:
    void Awake() override;

private:
    void OnShowWindow(const Core::Events::ShowWindow& event);
    void OnCloseWindow(const Core::Events::CloseWindow& event);
    std::vector<Core::Events::Subscription> subscriptions;
};

} // namespace TD::Game::UI
