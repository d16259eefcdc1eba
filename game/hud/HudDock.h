#pragma once

#include "hud/HudPlacement.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"

#include <vector>

namespace TD::Game {
class RoadSurface;
}

namespace TD::Game::UI {

/// Lays the HUD's panels out over the level (see `HudPlacement`): clear of its road and tower places, off
/// the field where the screen leaves room beside it, again whenever the screen, a panel's size or the field
/// changes. A panel that finds no free spot keeps its place.
class HudDock final : public Engine::Component {
public:
    struct Panel {
        Panel(Engine::RectTransform* panel, HudPlacement::Corner near, Engine::RectTransform* next = nullptr,
              bool onEdge = false)
            : rect(panel), corner(near), beside(next), docked(onEdge) {}

        Engine::Ref<Engine::RectTransform> rect; // on a parent that covers the whole canvas
        HudPlacement::Corner corner = HudPlacement::Corner::TopLeft;
        /// When set, as near this panel (placed before) as it can be, instead of near a corner.
        Engine::Ref<Engine::RectTransform> beside;
        /// Against an edge of the screen, or of the field from outside.
        bool docked = false;
    };
    /// A tower place's pad and, above it, a built tower's tap area, around the place (world units).
    static constexpr Engine::Vector2 PlaceLow{-0.65f, -0.45f}, PlaceHigh{0.65f, 1.4f};

    /// Placed in order: the first takes the best spot.
    std::vector<Panel> panels;
    /// Where the road and the tower places stand.
    Engine::Ref<Engine::GameObject> field;

protected:
    void LateUpdate() override;

private:
    void Layout();
    void Fingerprint(std::vector<float>& print) const;

    std::vector<float> laidOutFor, now;
    Engine::Ref<RoadSurface> road;
};

} // namespace TD::Game::UI
