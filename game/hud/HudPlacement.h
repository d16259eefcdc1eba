#pragma once

#include "engine/Math.h"
#include "engine/Rect.h"

#include <optional>
#include <vector>

namespace TD::Game::UI {

/// Where the HUD's panels go on one screen. Each panel takes the free spot nearest its corner of the
/// field, off the field where there is room for it (beside a field narrower or lower than the screen),
/// clear of the road, the tower places and the panels placed before it, and wholly inside the screen.
/// All in one unit with the origin at the bottom left (the canvas's reference pixels).
class HudPlacement final {
public:
    enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight, Top, Bottom };
    /// A stretch of road: the line between two points and how far the road reaches to each side of it.
    struct Segment {
        Engine::Vector2 a, b;
        float halfWidth = 0;
    };

    static constexpr float Gap = 8;    // kept free around everything placed and every obstacle
    static constexpr float Margin = 6; // kept free along the screen's edges
    static constexpr float Step = 12;  // spacing of the spots tried

    HudPlacement(Engine::Rect screen, Engine::Rect field) : screen_(screen), field_(field) {}

    void AddObstacle(const Engine::Rect& box) { boxes_.push_back(box); }
    void AddObstacle(const Segment& road) { roads_.push_back(road); }
    /// The centre for a panel of `size` nearest `corner`, which from then on is an obstacle too; empty
    /// when no spot is free.
    std::optional<Engine::Vector2> Place(Engine::Vector2 size, Corner corner);
    /// The same for a panel as near `other` (placed before) as it can be; when `docked`, against an edge of
    /// the screen, or of the field from outside.
    std::optional<Engine::Vector2> PlaceBeside(Engine::Vector2 size, const Engine::Rect& other, bool docked);
    /// Whether `box` keeps clear of every obstacle and lies inside the screen.
    bool IsFree(const Engine::Rect& box) const;

    /// How far the segment comes to the box (0 when they meet).
    static float Distance(const Segment& road, const Engine::Rect& box);

private:
    template <class Cost> std::optional<Engine::Vector2> PlaceBy(Engine::Vector2 size, Cost cost);
    float OverField(const Engine::Rect& box) const;
    bool Docked(const Engine::Rect& box) const;

    Engine::Rect screen_, field_;
    std::vector<Engine::Rect> boxes_;
    std::vector<Segment> roads_;
};

} // namespace TD::Game::UI
