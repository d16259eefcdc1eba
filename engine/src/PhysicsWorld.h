#pragma once

#include "engine/Math.h"

#include <box2d/box2d.h>

#include <vector>

namespace Engine {

class Collider2D;

/// The colliders of a world in a Box2D dynamic tree, for queries only: nothing is simulated, so there is
/// no contact search and no stepping. Moved colliders are queued and brought up to date right before
/// the next query; each query tests the shapes its box reaches exactly, as Box2D's fixtures would.
class PhysicsWorld final {
public:
    PhysicsWorld() = default;
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void MarkMoved(Collider2D& collider);

    void OverlapCircle(Vector2 center, float radius, std::vector<Collider2D*>& results);
    void OverlapPoint(Vector2 point, std::vector<Collider2D*>& results);

private:
    // A collider's shape and where it stands, by its leaf in the tree. A box is kept as its half sizes
    // and centre, and made a polygon when a query reaches it.
    struct Placed {
        Collider2D* collider = nullptr;
        b2Transform at{b2Vec2(0, 0), b2Rot(0)};
        b2CircleShape circle;
        b2Vec2 halfSize{0, 0};
        b2Vec2 boxCenter{0, 0};
        bool isCircle = true;
        b2PolygonShape Box() const {
            b2PolygonShape box;
            box.SetAsBox(halfSize.x, halfSize.y, boxCenter, 0.0f);
            return box;
        }
    };

    void Sync();
    void Rebuild(Collider2D& collider);
    static void SortBySerial(std::vector<Collider2D*>& results);

    b2DynamicTree tree_;
    std::vector<Placed> placed_; // by leaf
    std::vector<Collider2D*> moved_;
};

} // namespace Engine
