#include "engine/Physics2D.h"

#include "PhysicsWorld.h"
#include "engine/GameObject.h"
#include "engine/World.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

uint64_t nextSerial = 1;

Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetBody()->GetUserData().pointer);
}

} // namespace

// ---- colliders

Collider2D::Collider2D() : serial_(nextSerial++) { SetTransformNotices(true); }

Collider2D::~Collider2D() {
    if (World* world = World::CurrentOrNull(); world && body_) world->Physics().Remove(*this);
}

void Collider2D::SetOffset(Vector2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::OnEnable() { World::Current().Physics().Add(*this); }
void Collider2D::OnDisable() { World::Current().Physics().Remove(*this); }

void Collider2D::OnTransformChanged() {
    if (body_) World::Current().Physics().MarkMoved(*this);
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
    std::erase_if(results, [](const Collider2D* collider) { return !collider->IsPointQueryable(); });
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

PhysicsWorld::PhysicsWorld() = default;

PhysicsWorld::~PhysicsWorld() {
    // Colliders outliving the physics world must not touch it any more.
    for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext()) {
        auto* c = reinterpret_cast<Collider2D*>(b->GetUserData().pointer);
        c->body_ = nullptr;
    }
}

void PhysicsWorld::Add(Collider2D& collider) {
    if (collider.body_) return;
    b2BodyDef def;
    def.type = b2_staticBody;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
    collider.body_ = world_.CreateBody(&def);
    collider.shapeDirty_ = true;
    Rebuild(collider);
}

void PhysicsWorld::Remove(Collider2D& collider) {
    if (!collider.body_) return;
    world_.DestroyBody(collider.body_);
    collider.body_ = nullptr;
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
        if (c->body_) Rebuild(*c);
    }
    moved_.clear();
}

void PhysicsWorld::Rebuild(Collider2D& collider) {
    b2Body* body = collider.body_;
    const Transform& t = collider.GetTransform();
    Vector3 scale = t.GetLossyScale();
    Vector3 position = t.GetPosition();
    float angle = t.GetRotation() * Mathf::Deg2Rad;

    body->SetTransform(b2Vec2(position.x, position.y), angle);
    if (!collider.shapeDirty_ && scale == collider.builtScale_) return;
    collider.shapeDirty_ = false;
    collider.builtScale_ = scale;

    // The body sits at the object; the shape carries the scaled offset, so rotation turns it too.
    b2Vec2 offset(collider.GetOffset().x * scale.x, collider.GetOffset().y * scale.y);
    if (b2Fixture* old = body->GetFixtureList()) body->DestroyFixture(old);
    b2FixtureDef fixture;
    fixture.isSensor = true;
    b2CircleShape circle;
    b2PolygonShape box;
    if (auto* c = dynamic_cast<CircleCollider2D*>(&collider)) {
        circle.m_p = offset;
        circle.m_radius = std::max(c->GetRadius() * std::max(std::fabs(scale.x), std::fabs(scale.y)), 1e-4f);
        fixture.shape = &circle;
    } else {
        auto& b = static_cast<BoxCollider2D&>(collider);
        float hx = std::max(std::fabs(b.GetSize().x * scale.x) / 2, 1e-4f);
        float hy = std::max(std::fabs(b.GetSize().y * scale.y) / 2, 1e-4f);
        box.SetAsBox(hx, hy, offset, 0.0f);
        fixture.shape = &box;
    }
    body->CreateFixture(&fixture);
}

void PhysicsWorld::SortBySerial(std::vector<Collider2D*>& results) {
    std::sort(results.begin(), results.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->Serial() < b->Serial(); });
}

void PhysicsWorld::OverlapCircle(Vector2 center, float radius, std::vector<Collider2D*>& results) {
    results.clear();
    Sync();
    b2CircleShape probe;
    probe.m_radius = radius;
    b2Transform probeAt(b2Vec2(center.x, center.y), b2Rot(0.0f));

    struct Callback final : b2QueryCallback {
        const b2CircleShape* probe;
        const b2Transform* at;
        std::vector<Collider2D*>* out;
        bool ReportFixture(b2Fixture* f) override {
            const b2Transform& xf = f->GetBody()->GetTransform();
            bool hit;
            if (f->GetType() == b2Shape::e_circle) {
                // Circle against circle is the common case (towers and enemies); skip the GJK machinery.
                const auto* c = static_cast<const b2CircleShape*>(f->GetShape());
                b2Vec2 d = b2Mul(xf, c->m_p) - at->p;
                float reach = probe->m_radius + c->m_radius;
                hit = b2Dot(d, d) <= reach * reach;
            } else {
                hit = b2TestOverlap(probe, 0, f->GetShape(), 0, *at, xf);
            }
            if (hit) out->push_back(ColliderOf(f));
            return true;
        }
    } callback;
    callback.probe = &probe;
    callback.at = &probeAt;
    callback.out = &results;
    b2AABB box;
    box.lowerBound = b2Vec2(center.x - radius, center.y - radius);
    box.upperBound = b2Vec2(center.x + radius, center.y + radius);
    world_.QueryAABB(&callback, box);
    SortBySerial(results);
}

void PhysicsWorld::OverlapPoint(Vector2 point, std::vector<Collider2D*>& results) {
    results.clear();
    Sync();
    b2Vec2 p(point.x, point.y);
    struct Callback final : b2QueryCallback {
        b2Vec2 p;
        std::vector<Collider2D*>* out;
        bool ReportFixture(b2Fixture* f) override {
            if (f->TestPoint(p)) out->push_back(ColliderOf(f));
            return true;
        }
    } callback;
    callback.p = p;
    callback.out = &results;
    b2AABB box;
    box.lowerBound = p;
    box.upperBound = p;
    world_.QueryAABB(&callback, box);
    SortBySerial(results);
}

void PhysicsWorld::EndTick() {
    // Never stepping would let the broadphase's move buffer grow without end; a zero-length step
    // empties it. Static sensor bodies make no contacts, so nothing else happens.
    world_.Step(0.0f, 0, 0);
}

} // namespace Engine
