#pragma once

#include "engine/Math.h"

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace Engine {

class Collider2D;

/// The colliders of a world on a uniform grid, for queries only: nothing is simulated, so there is no
/// contact search and no stepping, and a collider that moves within its cells costs no more than reading
/// where it stands. Moved colliders are queued and brought up to date right before the next query; each
/// query tests the shapes its box reaches exactly, with Box2D's shape tests.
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
    // Grid cells covered by a box, corners included.
    struct Cells {
        int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        bool operator==(const Cells&) const = default;
        bool Contains(int32_t x, int32_t y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
        int64_t Count() const { return int64_t(x1 - x0 + 1) * int64_t(y1 - y0 + 1); }
    };
    // A collider's shape and where it stands: everything a query tests, in one record, so a query never
    // reaches into the colliders themselves.
    struct Placed {
        Collider2D* collider = nullptr;
        uint64_t serial = 0;
        b2Transform at{b2Vec2(0, 0), b2Rot(0)};
        float degrees = 0;     // the rotation `at` was made for
        b2Vec2 center{0, 0};   // the shape's centre relative to the object, scaled
        float radius = 0;      // a circle's
        b2Vec2 halfSize{0, 0}; // a box's
        bool isCircle = true;
        bool oversized = false; // too many cells: kept in one list that every query looks at
        b2AABB box{};
        Cells cells;
        b2CircleShape Circle() const;
        b2PolygonShape Box() const;
    };

    void Sync();
    void Rebuild(Collider2D& collider);
    void Insert(uint32_t entry);
    void Erase(uint32_t entry);
    std::vector<uint32_t>& Bucket(int32_t x, int32_t y);
    static Cells CellsOf(const b2AABB& box);
    // Every entry whose box meets `box`, each once, to `test`.
    template <class Test> void Visit(const b2AABB& box, const Test& test);
    // Puts the query's finds into `results` in creation order.
    void Report(std::vector<Collider2D*>& results);

    static constexpr size_t BucketCount = 1024; // a power of two; cells far apart may share one
    std::array<std::vector<uint32_t>, BucketCount> buckets_;
    std::vector<uint32_t> oversized_;
    std::vector<Placed> placed_; // by entry
    std::vector<uint32_t> freeEntries_;
    std::vector<Collider2D*> moved_;
    std::vector<std::pair<uint64_t, Collider2D*>> hits_; // a query's finds with their serials
};

} // namespace Engine
