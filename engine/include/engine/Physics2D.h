#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <cstdint>
#include <vector>

namespace Engine {

/// A 2D collider used for queries only (nothing is simulated). It takes part in queries while it
/// is enabled and its object is active; it follows its object's transform.
class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    /// Centre offset in the object's local space.
    Vector2 GetOffset() const { return offset_; }
    void SetOffset(Vector2 offset);

    /// Creation order; queries report colliders in this order.
    uint64_t Serial() const { return serial_; }

    /// Whether point queries report the collider (true unless turned off); circle queries always do.
    /// Off for colliders that exist only to be found in an area, so they never take a tap.
    bool IsPointQueryable() const { return pointQueryable_; }
    void SetPointQueryable(bool queryable) { pointQueryable_ = queryable; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChanged() override;
    /// The shape changed (size, radius, offset): rebuild it at the next query.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    Vector2 offset_;
    uint64_t serial_;
    int32_t entry_ = -1;    // its record in the physics world while it takes part in queries
    uint32_t queuedAt_ = 0; // the physics world's sync it waits for, once moved
    bool pointQueryable_ = true;
};

/// A circle collider (`radius` in local units, scaled by the larger of the object's x and y scale).
class CircleCollider2D final : public Collider2D {
public:
    float GetRadius() const { return radius_; }
    void SetRadius(float radius);

private:
    float radius_ = 0.5f;
};

/// A box collider (`size` in local units, scaled and rotated with the object).
class BoxCollider2D final : public Collider2D {
public:
    Vector2 GetSize() const { return size_; }
    void SetSize(Vector2 size);

private:
    Vector2 size_{1, 1};
};

/// Queries over the colliders of the current world. Results come in collider creation order.
class Physics2D final {
public:
    /// Every enabled collider overlapping the circle; `results` is cleared first. Returns the count.
    static size_t OverlapCircle(Vector2 center, float radius, std::vector<Collider2D*>& results);
    /// Every enabled, point-queryable collider containing the point; `results` is cleared first. Returns
    /// the count.
    static size_t OverlapPoint(Vector2 point, std::vector<Collider2D*>& results);
    /// Allocating conveniences of the two queries.
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point);
};

} // namespace Engine
