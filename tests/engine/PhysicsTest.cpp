#include "engine/Physics2D.h"
#include "engine/World.h"

#include <gtest/gtest.h>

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

    EXPECT_EQ(Physics2D::OverlapPointAll({0.4f, 0}), (std::vector<Collider2D*>{circle}));
    EXPECT_TRUE(Physics2D::OverlapPointAll({0.6f, 0}).empty());

    // Moved, then found at the new place within the same tick.
    a->GetTransform().SetPosition({5.5f, 0, 0});
    EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}).empty());
    EXPECT_EQ(Physics2D::OverlapPointAll({5.8f, 0.2f}), (std::vector<Collider2D*>{circle, box}));

    // A scaled parent grows the circle; the box's rotation turns its long side upright.
    a->GetTransform().SetLocalScale({2, 2, 1});
    EXPECT_EQ(Physics2D::OverlapPointAll({6.4f, 0}), (std::vector<Collider2D*>{circle}));
    EXPECT_EQ(Physics2D::OverlapPointAll({5.9f, 0}).size(), 2u);
    b->GetTransform().SetLocalRotation(90);
    a->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPointAll({5, 0.9f}), (std::vector<Collider2D*>{box}));
    EXPECT_TRUE(Physics2D::OverlapPointAll({5.9f, 0}).empty());

    box->SetEnabled(false);
    EXPECT_TRUE(Physics2D::OverlapCircleAll({5, 0}, 3).empty());
    box->SetEnabled(true);
    a->SetActive(true);
    EXPECT_EQ(Physics2D::OverlapCircleAll({5, 0}, 0.1f), (std::vector<Collider2D*>{circle, box}));
}

TEST(PhysicsTest, CircleQueryIsExactAndOrderedByCreation) {
    World world;
    std::vector<Collider2D*> made;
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
    auto found = Physics2D::OverlapCircleAll({0, 0}, 2.05f);
    EXPECT_EQ(found, (std::vector<Collider2D*>{made[2], made[3], made[4]}));

    Destroy(&made[3]->GetGameObject());
    world.Tick();
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 2.05f), (std::vector<Collider2D*>{made[2], made[4]}));
}

TEST(PhysicsTest, ColliderLeftOutOfPointQueriesIsStillFoundByArea) {
    World world;
    auto* tapped = GameObject::Create("tapped")->AddComponent<BoxCollider2D>();
    auto* walker = GameObject::Create("walker")->AddComponent<CircleCollider2D>();
    walker->SetPointQueryable(false);
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}), (std::vector<Collider2D*>{tapped}));
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 0.1f), (std::vector<Collider2D*>{tapped, walker}));
}

} // namespace
