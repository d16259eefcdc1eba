/*
 * Finds free rectangles for panels on a screen with a field, boxes and road segments to keep clear
 * of. Place and PlaceBeside differ in the cost they give a candidate box; PlaceBy samples the
 * screen on a grid, sorts the candidates by that cost and takes the cheapest one that IsFree
 * accepts. The accepted box joins `boxes_`, so later calls keep clear of it. Obstacles must
 * therefore be added before the first panel is placed.
 */
#include "hud/HudPlacement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace TD::Game::UI {

namespace {

using Engine::Rect;
using Engine::Vector2;

Rect Around(Vector2 centre, Vector2 size) {
    return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

// A negative `by` shrinks the box: -10 turns a width of 100 into 80.
Rect Grown(const Rect& r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

// The comparisons are strict, so boxes that merely share an edge do not overlap and a panel may
// stand exactly Gap away from another.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

float OverlapArea(const Rect& a, const Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    // Both must be positive: boxes apart on both axes give two negative numbers, whose product
    // would pass for an area.
    return w > 0 && h > 0 ? w * h : 0;
}

float PointToSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float length2 = ab.x * ab.x + ab.y * ab.y;
    // How far along the segment the nearest point lies, held between its ends. A segment of no
    // length counts as the point a, which avoids dividing by zero.
    const float t =
        length2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / length2, 0.0f, 1.0f) : 0;
    return Vector2::Distance(p, a + ab * t);
}

float PointToRect(Vector2 p, const Rect& r) {
    // An axis counts only where the point lies outside the box: 3 to the left and 4 below gives 5,
    // and a point inside gives 0.
    const float dx = std::max({r.x - p.x, 0.0f, p.x - (r.x + r.width)});
    const float dy = std::max({r.y - p.y, 0.0f, p.y - (r.y + r.height)});
    return std::hypot(dx, dy);
}

// Whether the segment crosses one of the box's edges.
bool Crosses(Vector2 a, Vector2 b, const Rect& r) {
    // A cross product whose sign tells on which side of the line from p to q the point s lies.
    auto side = [](Vector2 p, Vector2 q, Vector2 s) {
        return (q.x - p.x) * (s.y - p.y) - (q.y - p.y) * (s.x - p.x);
    };
    const Vector2 corners[] = {
        {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    for (int i = 0; i < 4; ++i) {
        const Vector2 c = corners[i], d = corners[(i + 1) % 4];
        // Neither segment may have both ends strictly on one side of the other; an end exactly on
        // the line gives 0 and passes.
        if (side(a, b, c) * side(a, b, d) <= 0 && side(c, d, a) * side(c, d, b) <= 0) return true;
    }
    return false;
}

// The point of a panel that its corner of the field is measured to.
Vector2 Handle(const Rect& r, HudPlacement::Corner corner) {
    using Corner = HudPlacement::Corner;
    const float left = r.x, right = r.x + r.width, bottom = r.y, top = r.y + r.height,
                middle = r.x + r.width / 2;
    switch (corner) {
    case Corner::TopLeft: return {left, top};
    case Corner::TopRight: return {right, top};
    case Corner::BottomLeft: return {left, bottom};
    case Corner::BottomRight: return {right, bottom};
    case Corner::Top: return {middle, top};
    case Corner::Bottom: return {middle, bottom};
    }
    return {middle, top};
}

} // namespace

float HudPlacement::Distance(const Segment& road, const Rect& box) {
    if (box.Contains(road.a) || box.Contains(road.b) || Crosses(road.a, road.b, box)) return 0;
    const Vector2 corners[] = {{box.x, box.y},
                               {box.x + box.width, box.y},
                               {box.x + box.width, box.y + box.height},
                               {box.x, box.y + box.height}};
    // Once the two are known to be apart, their shortest gap starts at an end of the segment or at
    // a corner of the box, so these six measurements are enough.
    float nearest = std::min(PointToRect(road.a, box), PointToRect(road.b, box));
    for (Vector2 c : corners)
        nearest = std::min(nearest, PointToSegment(c, road.a, road.b));
    return nearest;
}

bool HudPlacement::IsFree(const Rect& box) const {
    const Rect inside = Grown(screen_, -Margin);
    if (box.x < inside.x || box.y < inside.y || box.x + box.width > inside.x + inside.width ||
        box.y + box.height > inside.y + inside.height)
        return false;
    for (const Rect& other : boxes_)
        if (Overlap(Grown(other, Gap), box)) return false;
    // The segment is the road's centre line, so its half width is added to the gap.
    for (const Segment& road : roads_)
        if (Distance(road, box) < road.halfWidth + Gap) return false;
    return true;
}

// Off the field where possible: a panel wholly over the field costs as much as one 2000 units further away.
float HudPlacement::OverField(const Rect& box) const {
    // A box half over the field pays 1000. The lower bound of 1 keeps an empty box from dividing
    // by zero.
    return 2000 * OverlapArea(box, field_) / std::max(1.0f, box.width * box.height);
}

bool HudPlacement::Docked(const Rect& box) const {
    const Rect inside = Grown(screen_, -Margin);
    // Within one Step counts as touching, since the grid's positions need not hit an edge exactly.
    const auto near = [](float a, float b) { return std::abs(a - b) < Step; };
    if (near(box.x, inside.x) || near(box.x + box.width, inside.x + inside.width) || near(box.y, inside.y) ||
        near(box.y + box.height, inside.y + inside.height))
        return true;
    // Docking to the field means standing outside it; the field is shrunk by one unit so that a
    // sliver of overlap at its border is still accepted.
    if (OverlapArea(box, Grown(field_, -1)) > 0) return false;
    return near(box.x + box.width, field_.x - Gap) || near(box.x, field_.x + field_.width + Gap) ||
           near(box.y + box.height, field_.y - Gap) || near(box.y, field_.y + field_.height + Gap);
}

std::optional<Vector2> HudPlacement::Place(Vector2 size, Corner corner) {
    const Vector2 fieldCorner = Handle(field_, corner);
    // Distance is weighed against cover: a box wholly inside the field at its very corner costs
    // 2000, so one outside the field and 300 units away wins with 300.
    return PlaceBy(size, [&](const Rect& box) {
        return Vector2::Distance(Handle(box, corner), fieldCorner) + OverField(box);
    });
}

std::optional<Vector2> HudPlacement::PlaceBeside(Vector2 size, const Rect& other, bool docked) {
    return PlaceBy(size, [&](const Rect& box) {
        // An infinite cost rules the spot out: PlaceBy does not take it even when nothing else is
        // free.
        if (docked && !Docked(box)) return std::numeric_limits<float>::infinity();
        // The gap on each axis, 0 where the boxes' ranges meet: 30 sideways and 40 upwards cost
        // 50.
        const float dx = std::max({other.x - (box.x + box.width), 0.0f, box.x - (other.x + other.width)});
        const float dy = std::max({other.y - (box.y + box.height), 0.0f, box.y - (other.y + other.height)});
        return std::hypot(dx, dy) + OverField(box);
    });
}

template <class Cost> std::optional<Vector2> HudPlacement::PlaceBy(Vector2 size, Cost cost) {
    struct Spot {
        float cost;
        Rect box;
    };
    std::vector<Spot> spots;
    const Rect inside = Grown(screen_, -Margin);
    // x and y are centres, so the steps start half a panel inside the margin. A panel too large
    // for the screen gets no grid spots, and its corner spots fail IsFree.
    for (float y = inside.y + size.y / 2; y <= inside.y + inside.height - size.y / 2; y += Step)
        for (float x = inside.x + size.x / 2; x <= inside.x + inside.width - size.x / 2; x += Step) {
            const Rect box = Around({x, y}, size);
            spots.push_back({cost(box), box});
        }
    // The screen's own corner spots too, which the grid's steps may miss.
    for (Corner c : {Corner::TopLeft, Corner::TopRight, Corner::BottomLeft, Corner::BottomRight}) {
        const bool left = c == Corner::TopLeft || c == Corner::BottomLeft;
        const bool top = c == Corner::TopLeft || c == Corner::TopRight;
        const Rect box{left ? inside.x : inside.x + inside.width - size.x,
                       top ? inside.y + inside.height - size.y : inside.y, size.x, size.y};
        spots.push_back({cost(box), box});
    }
    // Stable, so equal costs keep the order of the grid: the lower row wins, then the spot further
    // left.
    std::stable_sort(spots.begin(), spots.end(),
                     [](const Spot& a, const Spot& b) { return a.cost < b.cost; });
    // With the cheapest first, the search can stop at the first free spot.
    for (const Spot& spot : spots)
        if (spot.cost < std::numeric_limits<float>::infinity() && IsFree(spot.box)) {
            boxes_.push_back(spot.box);
            return spot.box.Center();
        }
    return std::nullopt;
}

} // namespace TD::Game::UI
