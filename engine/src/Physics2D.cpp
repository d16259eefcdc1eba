#include "engine/Physics2D.h"

#include "PhysicsWorld.h"
#include "engine/GameObject.h"
#include "engine/World.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

uint64_t nextSerial = 1;

} // namespace

// ---- colliders

Collider2D::Collider2D() : serial_(nextSerial++) { SetTransformNotices(true); }

Collider2D::~Collider2D() {
    if (World* world = World::CurrentOrNull(); world && proxy_ >= 0) world->Physics().Remove(*this);
}

void Collider2D::SetOffset(Vector2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::OnEnable() { World::Current().Physics().Add(*this); }
void Collider2D::OnDisable() { World::Current().Physics().Remove(*this); }

void Collider2D::OnTransformChanged() {
    if (proxy_ >= 0) World::Current().Physics().MarkMoved(*this);
}
void Collider2D::ShapeChanged() {
    shapeDirty_ = true;
    OnTransformChanged();
}

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void BoxCollider2D::SetSize(Vector2 size) {
    size_ = size;
    ShapeChanged();
}

// ---- queries

size_t Physics2D::OverlapCircle(Vector2 center, float radius, std::vector<Collider2D*>& results) {
    World::Current().Physics().OverlapCircle(center, radius, results);
    return results.size();
}

size_t Physics2D::OverlapPoint(Vector2 point, std::vector<Collider2D*>& results) {
    World::Current().Physics().OverlapPoint(point, results);
    return results.size();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius) {
    std::vector<Collider2D*> results;
    OverlapCircle(center, radius, results);
    return results;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point) {
    std::vector<Collider2D*> results;
    OverlapPoint(point, results);
    return results;
}

// ---- the Box2D side

PhysicsWorld::~PhysicsWorld() {
    // Colliders outliving the physics world must not touch it any more.
    for (const Placed& p : placed_)
        if (p.collider) p.collider->proxy_ = -1;
}

void PhysicsWorld::Add(Collider2D& collider) {
    if (collider.proxy_ >= 0) return;
    // Placed first, so the leaf's box is the shape's from the start.
    collider.proxy_ = tree_.CreateProxy(b2AABB{b2Vec2(0, 0), b2Vec2(0, 0)}, &collider);
    const auto leaf = static_cast<size_t>(collider.proxy_);
    if (placed_.size() <= leaf) placed_.resize(leaf + 1);
    placed_[leaf] = Placed{};
    placed_[leaf].collider = &collider;
    placed_[leaf].serial = collider.Serial();
    collider.shapeDirty_ = true;
    Rebuild(collider);
}

void PhysicsWorld::Remove(Collider2D& collider) {
    if (collider.proxy_ < 0) return;
    placed_[static_cast<size_t>(collider.proxy_)].collider = nullptr;
    tree_.DestroyProxy(collider.proxy_);
    collider.proxy_ = -1;
    if (collider.queued_) {
        std::erase(moved_, &collider);
        collider.queued_ = false;
    }
}

void PhysicsWorld::MarkMoved(Collider2D& collider) {
    if (collider.queued_) return;
    collider.queued_ = true;
    moved_.push_back(&collider);
}

void PhysicsWorld::Sync() {
    for (Collider2D* c : moved_) {
        c->queued_ = false;
        if (c->proxy_ >= 0) Rebuild(*c);
    }
    moved_.clear();
}

b2CircleShape PhysicsWorld::Placed::Circle() const {
    b2CircleShape circle;
    circle.m_p = center;
    circle.m_radius = radius;
    return circle;
}

b2PolygonShape PhysicsWorld::Placed::Box() const {
    b2PolygonShape box;
    box.SetAsBox(halfSize.x, halfSize.y, center, 0.0f);
    return box;
}

void PhysicsWorld::Rebuild(Collider2D& collider) {
    Placed& placed = placed_[static_cast<size_t>(collider.proxy_)];
    const Transform::WorldPose& pose = collider.GetTransform().GetWorldPose();
    const Vector3 scale = pose.scale;
    const b2Vec2 before = placed.at.p;
    placed.at.p.Set(pose.position.x, pose.position.y);
    if (pose.rotation != placed.degrees) {
        placed.degrees = pose.rotation;
        placed.at.q.Set(pose.rotation * Mathf::Deg2Rad);
    }

    if (collider.shapeDirty_ || !(scale == collider.builtScale_)) {
        collider.shapeDirty_ = false;
        collider.builtScale_ = scale;
        // The shape carries the scaled offset, so rotation turns it too.
        placed.center.Set(collider.GetOffset().x * scale.x, collider.GetOffset().y * scale.y);
        if (auto* c = dynamic_cast<CircleCollider2D*>(&collider)) {
            placed.isCircle = true;
            placed.radius =
                std::max(c->GetRadius() * std::max(std::fabs(scale.x), std::fabs(scale.y)), 1e-4f);
        } else {
            auto& b = static_cast<BoxCollider2D&>(collider);
            placed.isCircle = false;
            placed.halfSize.Set(std::max(std::fabs(b.GetSize().x * scale.x) / 2, 1e-4f),
                                std::max(std::fabs(b.GetSize().y * scale.y) / 2, 1e-4f));
        }
    }
    b2AABB box;
    if (placed.isCircle)
        placed.Circle().ComputeAABB(&box, placed.at, 0);
    else
        placed.Box().ComputeAABB(&box, placed.at, 0);
    tree_.MoveProxy(collider.proxy_, box, placed.at.p - before);
}

void PhysicsWorld::Report(std::vector<Collider2D*>& results) {
    std::sort(hits_.begin(), hits_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& hit : hits_)
        results.push_back(hit.second);
    hits_.clear();
}

void PhysicsWorld::OverlapCircle(Vector2 center, float radius, std::vector<Collider2D*>& results) {
    results.clear();
    Sync();
    b2CircleShape probe;
    probe.m_radius = radius;
    const b2Transform probeAt(b2Vec2(center.x, center.y), b2Rot(0.0f));

    struct Callback final {
        const b2CircleShape& probe;
        const b2Transform& at;
        const std::vector<Placed>& placed;
        std::vector<std::pair<uint64_t, Collider2D*>>& hits;
        bool QueryCallback(int32 leaf) {
            const Placed& p = placed[static_cast<size_t>(leaf)];
            bool hit;
            if (p.isCircle) {
                // Circle against circle is the common case (towers and enemies); skip the GJK machinery.
                const b2Vec2 d = b2Mul(p.at, p.center) - at.p;
                const float reach = probe.m_radius + p.radius;
                hit = b2Dot(d, d) <= reach * reach;
            } else {
                const b2PolygonShape box = p.Box();
                hit = b2TestOverlap(&probe, 0, &box, 0, at, p.at);
            }
            if (hit) hits.emplace_back(p.serial, p.collider);
            return true;
        }
    } callback{probe, probeAt, placed_, hits_};
    b2AABB box;
    box.lowerBound = b2Vec2(center.x - radius, center.y - radius);
    box.upperBound = b2Vec2(center.x + radius, center.y + radius);
    tree_.Query(&callback, box);
    Report(results);
}

void PhysicsWorld::OverlapPoint(Vector2 point, std::vector<Collider2D*>& results) {
    results.clear();
    Sync();
    const b2Vec2 p(point.x, point.y);
    struct Callback final {
        b2Vec2 p;
        const std::vector<Placed>& placed;
        std::vector<std::pair<uint64_t, Collider2D*>>& hits;
        bool QueryCallback(int32 leaf) {
            const Placed& shape = placed[static_cast<size_t>(leaf)];
            const bool hit =
                shape.isCircle ? shape.Circle().TestPoint(shape.at, p) : shape.Box().TestPoint(shape.at, p);
            if (hit) hits.emplace_back(shape.serial, shape.collider);
            return true;
        }
    } callback{p, placed_, hits_};
    b2AABB box;
    box.lowerBound = p;
    box.upperBound = p;
    tree_.Query(&callback, box);
    Report(results);
}

} // namespace Engine
