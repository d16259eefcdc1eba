#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"

#include <vector>

namespace TD::Game {

/// Keeps the spawn point's preview panel as small as what it shows: the cards shown stand side by side,
/// centred, with no gap for a hidden one, under the caption; with no card the panel is only its countdown.
class SpawnPanelLayout final : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> caption;
    Engine::Ref<Engine::RectTransform> countdown; // the gauge's track
    Engine::Ref<Engine::RectTransform> gauge;
    std::vector<Engine::Ref<Engine::GameObject>> cards;
    float cardSpacing = 100, cardHeight = 120, captionHeight = 40, countdownHeight = 40, padding = 20;

protected:
    void LateUpdate() override;

private:
    int laidOutFor = -1; // the cards shown, one bit each
};

} // namespace TD::Game
