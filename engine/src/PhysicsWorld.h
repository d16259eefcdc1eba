#pragma once

#include "engine/Math.h"

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace Engine {
class Transform;
}

namespace Engine {

class Collider2D;

/// The colliders of a world on a loose uniform grid, for queries only: nothing is simulated, so there is
/// no contact search and no stepping. Each collider sits in the one cell holding the centre of its box,
/// which a query widens its search by; a collider that moves within its cell costs no more than reading
/// where it stands. Moved colliders are queued and brought up to date right before the next query; each
/// query tests the shapes its box reaches exactly, with Box2D's shape tests.
class PhysicsWorld final {
public:
    PhysicsWorld() { buckets_.fill(NoItem); }
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void MarkMoved(Collider2D& collider);
    /// Its size, radius or offset changed: the shape is made again at the next query.
    void MarkReshaped(Collider2D& collider);

    void OverlapCircle(Vector2 center, float radius, std::vector<Collider2D*>& results);
    void OverlapPoint(Vector2 point, std::vector<Collider2D*>& results);

private:
    static constexpr uint32_t NoItem = UINT32_MAX;
    // What a query reads of a collider, linked into its cell's list so a search runs along it: a circle is
    // tested from here alone. The lists thread through one array, so a crowd that gathers in a cell
    // allocates nothing.
    struct Item {
        Collider2D* collider = nullptr;
        uint64_t serial = 0;
        b2Vec2 center{0, 0}; // a circle's centre in the world
        float radius = 0;
        int32_t cellX = 0, cellY = 0;
        uint32_t entry = 0;
        uint32_t next = NoItem, prev = NoItem; // in the cell's list
        bool isCircle = true;
    };
    // A collider's shape and where it stands, and where its item is.
    struct Placed {
        Collider2D* collider = nullptr;
        uint64_t serial = 0;
        const Transform* transform = nullptr; // the collider's, so a sync reads the pose without the collider
        Vector3 builtScale;                   // the scale the shape was made for
        bool reshape = true;
        b2Transform at{b2Vec2(0, 0), b2Rot(0)};
        float degrees = 0;        // the rotation `at` was made for
        b2Vec2 center{0, 0};      // the shape's centre relative to the object, scaled
        float radius = 0;         // a circle's
        b2Vec2 worldCenter{0, 0}; // the shape's centre in the world
        b2Vec2 halfSize{0, 0};    // a box's
        bool isCircle = true;
        b2AABB box{};
        uint32_t* list = nullptr; // the head of the cell's list, or of the list of those too big for a cell
        b2PolygonShape Box() const;
    };

    void Sync();
    void Rebuild(uint32_t entry);
    void Insert(uint32_t entry);
    void Erase(uint32_t entry);
    Item MakeItem(uint32_t entry) const;
    uint32_t& Bucket(int32_t x, int32_t y);
    // Every item whose box meets `box`, each once, to `test`.
    template <class Test> void Visit(const b2AABB& box, const Test& test);
    // Puts the query's finds into `results` in creation order.
    void Report(std::vector<Collider2D*>& results);

    static constexpr size_t BucketCount = 1024; // a power of two; cells far apart may share one
    std::array<uint32_t, BucketCount> buckets_;
    uint32_t oversized_ = NoItem;
    std::vector<Placed> placed_; // by entry
    std::vector<Item> items_;    // by entry
    std::vector<uint32_t> freeEntries_;
    std::vector<uint32_t> moved_;                        // entries of the colliders moved since the last sync
    uint32_t syncs_ = 1;                                 // a collider queued at this count waits in `moved_`
    std::vector<std::pair<uint64_t, Collider2D*>> hits_; // a query's finds with their serials
};

} // namespace Engine
