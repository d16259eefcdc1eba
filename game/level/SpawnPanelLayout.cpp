/*
 * Rebuilds the spawn panel's size and positions when the set of visible parts changes. Each frame
 * packs the visible cards and the caption into a bit mask and compares it with the last one laid
 * out. Changing a spacing or height alone therefore has no effect until something is shown or
 * hidden.
 */
#include "level/SpawnPanelLayout.h"

#include <algorithm>

namespace TD::Game {

void SpawnPanelLayout::LateUpdate() {
    int shownBits = 0;
    for (size_t i = 0; i < cards.size(); ++i)
        if (cards[i] && cards[i]->ActiveSelf()) shownBits |= 1 << i;
    // The caption takes the bit after the last card: with four cards, the first and third shown
    // plus the caption give 1 + 4 + 16 = 21.
    if (caption && caption->ActiveSelf()) shownBits |= 1 << cards.size();
    // The starting value -1 differs from an empty mask of 0, so a panel with nothing shown is
    // still laid out once.
    if (shownBits == laidOutFor) return;
    laidOutFor = shownBits;
    std::vector<Engine::RectTransform*> shown;
    for (size_t i = 0; i < cards.size(); ++i)
        if (shownBits & (1 << i)) shown.push_back(cards[i]->GetComponent<Engine::RectTransform>());

    const bool withCards = !shown.empty();
    const float captionPart = caption && caption->ActiveSelf() ? captionHeight : 0;
    // With the default sizes, cards and caption give 40 + 120 + 40 + 20 = 220, and no cards give
    // 40.
    const float height = countdownHeight + (withCards ? cardHeight + captionPart + padding : 0);
    Engine::RectTransform* line = caption ? caption->GetComponent<Engine::RectTransform>() : nullptr;
    const float width = std::max({countdown ? countdown->GetSizeDelta().x + padding : 0,
                                  static_cast<float>(shown.size()) * cardSpacing + padding,
                                  captionPart > 0 && line ? line->GetSizeDelta().x + padding : 0});
    if (auto* panel = GetGameObject().GetComponent<Engine::RectTransform>())
        panel->SetSizeDelta({width, height});
    const float top = height / 2, bottom = -height / 2;
    const float gaugeY = bottom + countdownHeight / 2;
    for (Engine::RectTransform* bar : {countdown.Get(), gauge.Get()})
        if (bar) bar->SetAnchoredPosition({0, gaugeY});
    if (line) line->SetAnchoredPosition({0, top - padding / 2 - captionHeight / 2});
    const float cardsY = top - padding / 2 - captionPart - cardHeight / 2;
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i])
            shown[i]->SetAnchoredPosition(
                {(static_cast<float>(i) - static_cast<float>(shown.size() - 1) / 2) * cardSpacing, cardsY});
}

} // namespace TD::Game
