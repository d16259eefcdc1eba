/*
 * Fills one card from a kind. The immunity badges are switched in a first pass and placed in a
 * second, since their positions depend on how many show.
 */
#include "hud/WaveCard.h"

#include "engine/RectTransform.h"

#include <algorithm>

namespace TD::Game::UI {

void WaveCard::Init(const Kind& kind) {
    if (figure) figure->SetSprite(Engine::Sprite(kind.figure));
    if (countText) countText->SetText("x" + std::to_string(kind.count));
    if (crown) crown->SetActive(kind.boss);
    std::vector<Engine::GameObject*> shown;
    for (auto& [type, badge] : immuneBadges) {
        if (!badge) continue;
        const bool immune = std::find(kind.immune.begin(), kind.immune.end(), type) != kind.immune.end();
        badge->SetActive(immune);
        if (immune) shown.push_back(badge.Get());
    }
    // Offsets are centred on 0: at a spacing of 32, three badges stand at -32, 0 and 32, two at
    // -16 and 16.
    for (size_t i = 0; i < shown.size(); ++i)
        if (auto* rect = shown[i]->GetComponent<Engine::RectTransform>()) {
            const Engine::Vector2 at = rect->GetAnchoredPosition();
            const float offset =
                (static_cast<float>(i) - static_cast<float>(shown.size() - 1) / 2) * badgeSpacing;
            rect->SetAnchoredPosition({offset, at.y});
        }
}

} // namespace TD::Game::UI
