#pragma once

#include "engine/Math.h"

#include <box2d/box2d.h>

#include <memory>
#include <vector>

namespace Engine {

class Collider2D;

/// The Box2D world behind the colliders, used for queries only. Moved colliders are queued and
/// their bodies brought up to date right before the next query.
class PhysicsWorld final {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void MarkMoved(Collider2D& collider);

    void OverlapCircle(Vector2 center, float radius, std::vector<Collider2D*>& results);
    void OverlapPoint(Vector2 point, std::vector<Collider2D*>& results);

    /// End of tick: lets Box2D digest the moves it buffered (no simulation happens).
    void EndTick();

private:
    void Sync();
    void Rebuild(Collider2D& collider);
    static void SortBySerial(std::vector<Collider2D*>& results);

    b2World world_{b2Vec2(0.0f, 0.0f)};
    std::vector<Collider2D*> moved_;
};

} // namespace Engine
