/*
 * Checks the search that finds free spots for HUD panels, with plain rectangles and no scene. A
 * placement is built from the screen and the field, is told of obstacles, and then gives the
 * centre of a free spot or nothing. Each panel it places becomes an obstacle for the next, so the
 * order of calls changes the results. The y axis points up: the top of the screen has the largest
 * y.
 */
#include "hud/HudPlacement.h"

#include <gtest/gtest.h>

namespace {

using Engine::Rect;
using Engine::Vector2;
using TD::Game::UI::HudPlacement;
using Corner = HudPlacement::Corner;

// Turns the centre that a placement returns into a rectangle with its origin at the lower left:
// centre (960, 100) and size 300 × 100 give x 810, y 50.
Rect Around(Vector2 centre, Vector2 size) {
    return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

// Rectangles that only share an edge do not overlap: spans 0 to 300 and 300 to 600 fail the strict
// comparison.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

constexpr Rect Landscape{0, 0, 1920, 1080};
constexpr Vector2 Panel{300, 100};

TEST(HudPlacementTest, APanelTakesItsCornerUnlessSomethingIsThere) {
    struct Case {
        const char* what;
        Corner corner;
        Vector2 expected; // the centre
    };
    const float m = HudPlacement::Margin;
    const Case cases[] = {
        {"top left", Corner::TopLeft, {m + 150, 1080 - m - 50}},
        {"top right", Corner::TopRight, {1920 - m - 150, 1080 - m - 50}},
        {"bottom middle", Corner::Bottom, {960, m + 50}},
    };
    for (const Case& c : cases) {
        // A new placement for each case, as a panel placed earlier would be in the way. Screen and
        // field are the same here, so the field leaves no band to sit in.
        HudPlacement placement(Landscape, Landscape);
        const auto at = placement.Place(Panel, c.corner);
        ASSERT_TRUE(at) << c.what;
        // The spot may be off by up to one search step on each axis.
        EXPECT_NEAR(at->x, c.expected.x, HudPlacement::Step) << c.what;
        EXPECT_NEAR(at->y, c.expected.y, HudPlacement::Step) << c.what;
    }
}

TEST(HudPlacementTest, ItKeepsClearOfPlacesRoadsAndWhatWasPlacedBefore) {
    HudPlacement placement(Landscape, Landscape);
    const Rect place{0, 900, 500, 180};                              // the top left corner is taken
    const HudPlacement::Segment road{{1200, 1080}, {1920, 700}, 60}; // a road across the top right one
    placement.AddObstacle(place);
    placement.AddObstacle(road);
    const auto first = placement.Place(Panel, Corner::TopLeft);
    // The same corner is asked for twice, so the second panel has to move off the first.
    const auto second = placement.Place(Panel, Corner::TopLeft);
    const auto right = placement.Place(Panel, Corner::TopRight);
    ASSERT_TRUE(first && second && right);
    for (Vector2 at : {*first, *second, *right}) {
        const Rect box = Around(at, Panel);
        EXPECT_FALSE(Overlap(box, place));
        // The distance is measured to the middle line of the road, so a clear box is at least the
        // half width, 60, away.
        EXPECT_GE(HudPlacement::Distance(road, box), road.halfWidth);
        EXPECT_FALSE(placement.IsFree(box)) << "placed panels are obstacles for the next";
    }
    EXPECT_FALSE(Overlap(Around(*first, Panel), Around(*second, Panel)));
    EXPECT_LT(first->x, 960) << "still on its side of the screen";

    HudPlacement full(Landscape, Landscape);
    full.AddObstacle(Landscape);
    EXPECT_FALSE(full.Place(Panel, Corner::TopLeft)) << "no free spot";
}

// A phone held upright: the field is a band across the middle, and the panels sit by it, outside it.
TEST(HudPlacementTest, BesideANarrowFieldThePanelsSitOffItAndADockedOneOnAnEdge) {
    // The field spans y 656 to 1263, which leaves 657 pixels free above it and 656 below.
    const Rect screen{0, 0, 1080, 1920}, field{0, 656, 1080, 607};
    HudPlacement placement(screen, field);
    const auto values = placement.Place({960, 70}, Corner::TopLeft);
    ASSERT_TRUE(values);
    const Rect strip = Around(*values, {960, 70});
    EXPECT_GE(strip.y, field.y + field.height) << "above the field";
    EXPECT_LT(strip.y, field.y + field.height + 3 * HudPlacement::Gap) << "and by it";

    const auto button = placement.PlaceBeside({150, 150}, strip, false);
    const auto docked = placement.PlaceBeside({200, 200}, strip, true);
    ASSERT_TRUE(button && docked);
    EXPECT_GE(Around(*button, {150, 150}).y, field.y + field.height);
    const Rect box = Around(*docked, {200, 200});
    // Any one edge is enough: left, right or top of the screen, or the line just above the field
    // at 1263. One step of slack is allowed on each.
    const bool onAnEdge = box.x <= HudPlacement::Margin + HudPlacement::Step ||
                          box.x + box.width >= screen.width - HudPlacement::Margin - HudPlacement::Step ||
                          box.y + box.height >= screen.height - HudPlacement::Margin - HudPlacement::Step ||
                          box.y <= field.y + field.height + HudPlacement::Gap + HudPlacement::Step;
    EXPECT_TRUE(onAnEdge);
}

} // namespace
