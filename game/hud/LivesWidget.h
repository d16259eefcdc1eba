#pragma once

#include "core/GameEvents.h"
#include "hud/ValueWidget.h"

#include "engine/GameObject.h"

#include <vector>

namespace TD::Game::UI {

/// The lives left and, from the first change of lives on, the stars they still earn.
class LivesWidget final : public ValueWidget {
public:
    /// First to last; star `i` shows while the star index is at least `i`.
    std::vector<Engine::Ref<Engine::GameObject>> stars;

protected:
    Core::Events::Subscription Subscribe() override;
    int32_t CurValue() const override;

private:
    void OnLevelLivesChange(const Core::Events::LevelLivesChange& event);
};

} // namespace TD::Game::UI
