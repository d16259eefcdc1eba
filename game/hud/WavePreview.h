#pragma once

#include "configs/LevelsConfig.h"
#include "hud/WaveCard.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"

#include <cstddef>
#include <string>
#include <vector>

namespace TD::Game {
class TowerPivot;
}

namespace TD::Game::UI {

/// Beside the start-wave button, what the next wave brings: a card for each kind of enemy in the order
/// they first come, with its picture, how many, a crown on the level's boss (its strongest kind, when every
/// other kind has at most a fifth of its health) and the attack types the kind is immune to. It shows while
/// the start-wave button does, and steps out of the way of an open tower menu that would lie under it.
class WavePreview final : public Engine::Component {
public:
    /// The kinds of wave `index` of `level`.
    /// How many times the health of every other kind of its level a boss has at least.
    static constexpr int32_t BossStrength = 5;

    static std::vector<WaveCard::Kind> KindsOf(const Core::Configs::LevelsConfig::LevelInfo& level,
                                               size_t index);

    Engine::Ref<Engine::GameObject> startWave;
    /// What shows: hidden with nothing to show.
    Engine::Ref<Engine::GameObject> content;
    /// Where the cards go, one beside the other; `cardTemplate` makes each.
    Engine::Ref<Engine::GameObject> cards;
    std::string cardTemplate;
    /// Where the tower places with their menus stand.
    Engine::Ref<Engine::GameObject> field;
    float cardWidth = 104, padding = 16, minWidth = 210; // reference pixels

protected:
    void LateUpdate() override;

private:
    void Refresh(int wave);
    bool UnderAnOpenMenu();

    int shownWave = -2;
    std::vector<Engine::Ref<TowerPivot>> places; // the field's
};

} // namespace TD::Game::UI
