#pragma once

#include "core/GameEvents.h"
#include "core/Subscription.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

#include <vector>

namespace TD::Game::UI {
class SpriteAnimation;
}

namespace TD::Game::Tutorial {

/// Points the tower-choice hint at a kind the player can buy in the menu just opened, the nearest open
/// one the coins pay for (or any open one), from the side the kind stands on; with no menu open, or no open
/// kind in it, the hint does not show.
class TowerChoiceAim final : public Engine::Component {
public:
    /// Moved, within the hint's object, so the arrow's tip lands on the chosen button.
    Engine::Ref<Engine::GameObject> aim;
    Engine::Ref<UI::SpriteAnimation> arrow;
    /// The tip's offset in `aim` from the arrow pointing left at a button's right edge.
    float tipGap = 0.55f;

protected:
    void Start() override;

private:
    void OnTowerPivotClick(const Core::Events::TowerPivotClick& event);
    void OnMenuClosed(const Core::Events::EmptyClick&);
    void OnTowerMenu(const Core::Events::UpgradePivotClick&);
    void Hide();
    std::vector<Core::Events::Subscription> subscriptions;
};

} // namespace TD::Game::Tutorial
