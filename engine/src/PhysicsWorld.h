#pragma once

#include "engine/Math.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <utility>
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
    // A collider's shape and where it stands, by its leaf in the tree: everything a query tests, in one
    // small record, so a query never reaches into the colliders themselves.
    struct Placed {
        Collider2D* collider = nullptr;
        uint64_t serial = 0;
        b2Transform at{b2Vec2(0, 0), b2Rot(0)};
        float degrees = 0;     // the rotation `at` was made for
        b2Vec2 center{0, 0};   // the shape's centre relative to the object, scaled
        float radius = 0;      // a circle's
        b2Vec2 halfSize{0, 0}; // a box's
        bool isCircle = true;
        b2CircleShape Circle() const;
        b2PolygonShape Box() const;
    };

    void Sync();
    void Rebuild(Collider2D& collider);
    // Puts the query's finds into `results` in creation order.
    void Report(std::vector<Collider2D*>& results);

    b2DynamicTree tree_;
    std::vector<Placed> placed_; // by leaf
    std::vector<Collider2D*> moved_;
    std::vector<std::pair<uint64_t, Collider2D*>> hits_; // a query's finds with their serials, sorted
};

} // namespace Engine
