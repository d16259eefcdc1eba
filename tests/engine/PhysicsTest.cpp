/*
 * Checks which colliders Physics2D's point and circle queries return, and in what order. The
 * queries are static and take no World, so each test first makes one and then fills it. The first
 * tests use a few shapes whose overlaps can be worked out by hand. The last one scatters hundreds
 * from a fixed seed and compares each answer with distances it computes itself. Results are
 * expected in creation order, not by distance.
 */
#include "engine/Physics2D.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Engine;

namespace {

TEST(PhysicsTest, QueriesFollowMovesScaleAndEnabledFlag) {
    World world;
    GameObject* a = GameObject::Create("a");
    auto* circle = a->AddComponent<CircleCollider2D>();
    circle->SetRadius(0.5f);
    GameObject* b = GameObject::Create("b");
    auto* box = b->AddComponent<BoxCollider2D>();
    box->SetSize({2, 1});
    b->GetTransform().SetPosition({5, 0, 0});

    // The circle reaches 0.5 from the origin, so 0.4 is inside and 0.6 outside; the box, from x 4
    // to 6, is far from both.
    EXPECT_EQ(Physics2D::OverlapPointAll({0.4f, 0}), (std::vector<Collider2D*>{circle}));
    EXPECT_TRUE(Physics2D::OverlapPointAll({0.6f, 0}).empty());

    // Moved, then found at the new place within the same tick.
    a->GetTransform().SetPosition({5.5f, 0, 0});
    EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}).empty());
    EXPECT_EQ(Physics2D::OverlapPointAll({5.8f, 0.2f}), (std::vector<Collider2D*>{circle, box}));

    // A scaled parent grows the circle; the box's rotation turns its long side upright.
    a->GetTransform().SetLocalScale({2, 2, 1});
    // The circle now has radius 1 around x 5.5 and reaches 6.5, while the box ends at 6: 6.4 is in
    // the circle alone, 5.9 in both.
    EXPECT_EQ(Physics2D::OverlapPointAll({6.4f, 0}), (std::vector<Collider2D*>{circle}));
    EXPECT_EQ(Physics2D::OverlapPointAll({5.9f, 0}).size(), 2u);
    b->GetTransform().SetLocalRotation(90);
    a->SetActive(false);
    // Upright, the box covers x 4.5 to 5.5 and y -1 to 1, so it holds (5, 0.9) but no longer (5.9,
    // 0). The inactive circle would still cover that second point.
    EXPECT_EQ(Physics2D::OverlapPointAll({5, 0.9f}), (std::vector<Collider2D*>{box}));
    EXPECT_TRUE(Physics2D::OverlapPointAll({5.9f, 0}).empty());

    box->SetEnabled(false);
    EXPECT_TRUE(Physics2D::OverlapCircleAll({5, 0}, 3).empty());
    box->SetEnabled(true);
    a->SetActive(true);
    // The box came back before the circle, yet the circle is listed first: order follows creation,
    // not the return to use.
    EXPECT_EQ(Physics2D::OverlapCircleAll({5, 0}, 0.1f), (std::vector<Collider2D*>{circle, box}));
}

TEST(PhysicsTest, CircleQueryIsExactAndOrderedByCreation) {
    World world;
    std::vector<Collider2D*> made;
    // Made from right to left, so made[0] lies at x 4 and made[4] at x 0. Creation order is then
    // the reverse of the order by distance.
    for (int i = 4; i >= 0; --i) {
        GameObject* g = GameObject::Create("c" + std::to_string(i));
        g->GetTransform().SetPosition({static_cast<float>(i), 0, 0});
        auto* c = g->AddComponent<CircleCollider2D>();
        c->SetRadius(0.1f);
        made.push_back(c);
    }
    // Circle of radius 2.05 around x=0 touches x=0,1,2; the corner of its box would also hold
    // colliders near (2,2), which the exact test must leave out.
    GameObject* corner = GameObject::Create("corner");
    corner->GetTransform().SetPosition({1.9f, 1.9f, 0});
    corner->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
    // The collider at x 2 begins at 1.9, within reach; the one at 3 begins at 2.9, beyond it. The
    // corner's centre is about 2.69 away, 2.59 less its radius, so it stays out.
    auto found = Physics2D::OverlapCircleAll({0, 0}, 2.05f);
    EXPECT_EQ(found, (std::vector<Collider2D*>{made[2], made[3], made[4]}));

    Destroy(&made[3]->GetGameObject());
    // Removal is checked once a tick has run after Destroy, not within the same tick.
    world.Tick();
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 2.05f), (std::vector<Collider2D*>{made[2], made[4]}));
}

TEST(PhysicsTest, ColliderLeftOutOfPointQueriesIsStillFoundByArea) {
    World world;
    auto* tapped = GameObject::Create("tapped")->AddComponent<BoxCollider2D>();
    auto* walker = GameObject::Create("walker")->AddComponent<CircleCollider2D>();
    // Both colliders lie at the origin, so only this flag can keep the walker out of the point
    // query.
    walker->SetPointQueryable(false);
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}), (std::vector<Collider2D*>{tapped}));
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 0.1f), (std::vector<Collider2D*>{tapped, walker}));
}

// Colliders of every size spread over a field far wider than the grid has buckets, moved, grown and
// shrunk: every query must give what plain geometry gives (cases too close to call, where the shapes'
// own rounding decides, are left out).
TEST(PhysicsTest, QueriesAgreeWithGeometryAcrossAWideFieldAsCollidersMoveAndGrow) {
    World world;
    uint32_t seed = 12345;
    auto next = [&](float low, float high) {
        // Unsigned arithmetic wraps, so the sequence is the same on every run. The upper 24 bits,
        // which a float holds exactly, are divided by 2^24 to give a fraction from 0 up to but not
        // including 1. Each call moves the shared seed on, so an added or removed call changes all
        // later shapes and queries.
        seed = seed * 1664525u + 1013904223u;
        return low + (high - low) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    struct Shape {
        Collider2D* collider;
        bool circle;
    };
    std::vector<Shape> shapes;
    for (int i = 0; i < 400; ++i) {
        GameObject* g = GameObject::Create("c");
        g->GetTransform().SetPosition({next(-70, 70), next(-70, 70), 0});
        if (i % 5 == 0) {
            auto* box = g->AddComponent<BoxCollider2D>();
            box->SetSize({next(0.2f, 7), next(0.2f, 7)});
            g->GetTransform().SetLocalRotation(next(0, 360));
            shapes.push_back({box, false});
        } else {
            auto* circle = g->AddComponent<CircleCollider2D>();
            circle->SetRadius(next(0.05f, 1.8f));
            circle->SetOffset({next(-0.5f, 0.5f), next(-0.5f, 0.5f)});
            shapes.push_back({circle, true});
        }
    }
    // Distance from a point to the shape (negative inside), in world units.
    auto distance = [](const Shape& s, Vector2 p) {
        const Transform& t = s.collider->GetTransform();
        const Vector3 scale = t.GetLossyScale();
        if (s.circle) {
            const auto* c = static_cast<const CircleCollider2D*>(s.collider);
            const Vector3 center = t.TransformPoint(Vector3(c->GetOffset()));
            // Only boxes are rescaled in this test, so for circles this factor stays 1.
            return Vector2::Distance(p, center.XY()) - c->GetRadius() * std::max(scale.x, scale.y);
        }
        const auto* b = static_cast<const BoxCollider2D*>(s.collider);
        // In the box's own space its rotation is gone and its sides lie along the axes. The
        // differences are then scaled back to world units: half a unit outside at scale 3 is 1.5.
        const Vector3 local = t.InverseTransformPoint(Vector3(p));
        const float hx = b->GetSize().x / 2, hy = b->GetSize().y / 2;
        const float dx = (std::fabs(local.x) - hx) * scale.x, dy = (std::fabs(local.y) - hy) * scale.y;
        // Inside, the nearest side decides: -0.2 and -1 give -0.2. Outside, only positive parts
        // count: 3 and 4 give 5, but 3 and -1 give 3.
        if (dx <= 0 && dy <= 0) return std::max(dx, dy);
        return std::sqrt(std::max(dx, 0.0f) * std::max(dx, 0.0f) + std::max(dy, 0.0f) * std::max(dy, 0.0f));
    };
    auto check = [&](const char* when) {
        for (int q = 0; q < 150; ++q) {
            const Vector2 at{next(-75, 75), next(-75, 75)};
            // Every third query has radius 0 and goes to the point query instead.
            const float radius = q % 3 == 0 ? 0 : next(0.1f, 6);
            const auto found =
                radius == 0 ? Physics2D::OverlapPointAll(at) : Physics2D::OverlapCircleAll(at, radius);
            for (const Shape& s : shapes) {
                // Negative when they overlap: a shape 2 away from a query of radius 2.5 gives
                // -0.5. Every shape is checked, so wrongly listed colliders are caught as well as
                // missing ones.
                const float gap = distance(s, at) - radius;
                if (std::fabs(gap) < 0.02f) continue;
                const bool listed = std::find(found.begin(), found.end(), s.collider) != found.end();
                EXPECT_EQ(listed, gap < 0)
                    << when << ": query at (" << at.x << ", " << at.y << ") r " << radius;
            }
            // Looks for a neighbour whose serial does not rise; the "or equal" also catches a
            // collider listed twice.
            EXPECT_EQ(std::adjacent_find(found.begin(), found.end(),
                                         [](auto* a, auto* b) { return a->Serial() >= b->Serial(); }),
                      found.end())
                << "each once, in creation order";
        }
    };
    check("placed");
    for (Shape& s : shapes) {
        Transform& t = s.collider->GetTransform();
        t.SetPosition(t.GetPosition() + Vector3{next(-9, 9), next(-9, 9), 0});
        // A box up to 7 across can become 21 across, or shrink to under a third of its size.
        if (!s.circle) t.SetLocalScale(Vector3::One() * next(0.3f, 3));
    }
    check("moved and resized");
}

} // namespace
