#pragma once

#include "configs/AttackType.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Text.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace TD::Game::UI {

/// One kind of enemy of the next wave: its picture, how many come, a crown on the level's boss, and a badge
/// for each attack type it is immune to.
class WaveCard final : public Engine::Component {
public:
    struct Kind {
        std::string figure; // the kind's picture
        int32_t count = 0;
        bool boss = false;
        std::vector<Core::Configs::AttackType> immune;
    };

    /// Shows `kind`; the badges of its immunities stand side by side, centred, the others hidden.
    void Init(const Kind& kind);

    Engine::Ref<Engine::Image> figure;
    Engine::Ref<Engine::Text> countText;
    Engine::Ref<Engine::GameObject> crown;
    std::vector<std::pair<Core::Configs::AttackType, Engine::Ref<Engine::GameObject>>> immuneBadges;
    float badgeSpacing = 32; // reference pixels
};

} // namespace TD::Game::UI
