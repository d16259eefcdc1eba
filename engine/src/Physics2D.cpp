/*
 * Answers which 2D colliders overlap a circle or a point, using a hashed grid to narrow the search
 * before an exact shape test. An enabled collider owns an entry, one index shared by its full
 * record in placed_ and its compact item in items_. Moves and shape changes only queue that entry;
 * the next query calls Sync, which brings the queued records and their grid places up to date.
 * Visit then walks the cells near the query, the exact test collects hits_, and Report hands them
 * over in serial order.
 */
#include "engine/Physics2D.h"

#include "PhysicsWorld.h"
#include "engine/GameObject.h"
#include "engine/World.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Serials rise in order of construction and give query results their order.
uint64_t nextSerial = 1;

} // namespace

// ---- colliders

Collider2D::Collider2D() : serial_(nextSerial++) { SetTransformNotices(true); }

Collider2D::~Collider2D() {
    // A collider may be destroyed after its world, so the world is asked for without assuming one.
    // An entry below zero means it is not placed.
    if (World* world = World::CurrentOrNull(); world && entry_ >= 0) world->Physics().Remove(*this);
}

void Collider2D::SetOffset(Vector2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::OnEnable() { World::Current().Physics().Add(*this); }
void Collider2D::OnDisable() { World::Current().Physics().Remove(*this); }

void Collider2D::OnTransformChanged() {
    // A collider that is not placed has nothing to mark: Add reads its transform and shape afresh
    // when it is enabled.
    if (entry_ >= 0) World::Current().Physics().MarkMoved(*this);
}
void Collider2D::ShapeChanged() {
    if (entry_ >= 0) World::Current().Physics().MarkReshaped(*this);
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
    // The vector is cleared by the physics world, so a caller can keep one and reuse its memory.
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

// ---- the grid

namespace {

constexpr float CellSize = 2.0f;      // about a tower's reach, so a search looks at a handful of cells
constexpr float Loose = CellSize / 2; // how far a collider in a cell may reach out of it
constexpr float Touching = 1e-4f;     // boxes this close still go to the exact test, as the shapes' own

bool Overlap(const b2AABB& a, const b2AABB& b) {
    return a.lowerBound.x <= b.upperBound.x + Touching && b.lowerBound.x <= a.upperBound.x + Touching &&
           a.lowerBound.y <= b.upperBound.y + Touching && b.lowerBound.y <= a.upperBound.y + Touching;
}

// floor, not a plain cast: -0.5 belongs to cell -1, while cutting off the fraction would put it in
// cell 0 together with 0.5.
int32_t Cell(float v) { return static_cast<int32_t>(std::floor(v / CellSize)); }

} // namespace

PhysicsWorld::~PhysicsWorld() {
    // Colliders outliving the physics world must not touch it any more.
    for (const Placed& p : placed_)
        if (p.collider) p.collider->entry_ = -1;
}

uint32_t& PhysicsWorld::Bucket(int32_t x, int32_t y) {
    // Unsigned arithmetic wraps for negative cells and large products, where signed overflow would
    // be undefined.
    const uint32_t hash = (static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(y) * 19349663u);
    // The mask picks a valid bucket only while BucketCount is a power of two. Different cells may
    // share a bucket, so readers must compare the item's cell.
    return buckets_[hash & (BucketCount - 1)];
}

PhysicsWorld::Item PhysicsWorld::MakeItem(uint32_t entry) const {
    const Placed& p = placed_[entry];
    Item item;
    item.collider = p.collider;
    item.serial = p.serial;
    item.center = p.worldCenter;
    item.radius = p.radius;
    // The cell is that of the box's centre; Visit widens its search by Loose on that basis.
    item.cellX = Cell((p.box.lowerBound.x + p.box.upperBound.x) / 2);
    item.cellY = Cell((p.box.lowerBound.y + p.box.upperBound.y) / 2);
    item.entry = entry;
    item.isCircle = p.isCircle;
    return item;
}

// Puts an entry at the head of its list. The record's box must be current, and the entry must not
// be in a list already.
void PhysicsWorld::Insert(uint32_t entry) {
    Placed& p = placed_[entry];
    Item& item = items_[entry] = MakeItem(entry);
    const b2Vec2 half = 0.5f * (p.box.upperBound - p.box.lowerBound);
    // A box reaching at most Loose from its centre leaves its cell by no more than that. A circle
    // of radius 1 still goes in the grid, one of 1.5 in the oversized list, and so does a 1.8
    // square turned by 45 degrees, which reaches about 1.27.
    p.list = std::max(half.x, half.y) <= Loose ? &Bucket(item.cellX, item.cellY) : &oversized_;
    item.next = *p.list;
    if (item.next != NoItem) items_[item.next].prev = entry;
    *p.list = entry;
}

// Unlinks through the list head remembered in p.list, not through the cell, so it works after the
// box has been rebuilt for a new place. An item without a prev is the head, and then the list's
// start moves on instead.
void PhysicsWorld::Erase(uint32_t entry) {
    Placed& p = placed_[entry];
    const Item& item = items_[entry];
    (item.prev != NoItem ? items_[item.prev].next : *p.list) = item.next;
    if (item.next != NoItem) items_[item.next].prev = item.prev;
    p.list = nullptr;
}

void PhysicsWorld::Add(Collider2D& collider) {
    // Adding a placed collider again does nothing; a second entry would report it twice.
    if (collider.entry_ >= 0) return;
    uint32_t entry;
    if (freeEntries_.empty()) {
        // Both vectors grow together, which keeps one index valid for both.
        entry = static_cast<uint32_t>(placed_.size());
        placed_.emplace_back();
        items_.emplace_back();
    } else {
        entry = freeEntries_.back();
        freeEntries_.pop_back();
        // A reused record starts from the defaults, so no shape or pose of its former collider
        // remains.
        placed_[entry] = Placed{};
    }
    placed_[entry].collider = &collider;
    placed_[entry].serial = collider.Serial();
    placed_[entry].transform = &collider.GetTransform();
    collider.entry_ = static_cast<int32_t>(entry);
    // Insert chooses the list from the box that Rebuild computes, so this order matters.
    Rebuild(entry);
    Insert(entry);
}

void PhysicsWorld::Remove(Collider2D& collider) {
    if (collider.entry_ < 0) return;
    const auto entry = static_cast<uint32_t>(collider.entry_);
    // Done while the record still knows its list; only then may the entry be given away.
    Erase(entry);
    placed_[entry].collider = nullptr;
    freeEntries_.push_back(entry);
    collider.entry_ = -1;
    // The stamp tells that the entry waits in moved_. Left there, Sync would work on a record
    // without a collider, or on one already given to another. Stamp 0 matches no sync, so the
    // collider can be queued again if it is added back before the next one.
    if (collider.queuedAt_ == syncs_) {
        std::erase(moved_, entry);
        collider.queuedAt_ = 0;
    }
}

void PhysicsWorld::MarkMoved(Collider2D& collider) {
    // Queues an entry once between syncs without flags to clear: with syncs_ at 7, the first move
    // stamps 7, further moves return here, and after the sync the count is 8 and a move queues
    // again.
    if (collider.queuedAt_ == syncs_) return;
    collider.queuedAt_ = syncs_;
    moved_.push_back(static_cast<uint32_t>(collider.entry_));
}

void PhysicsWorld::MarkReshaped(Collider2D& collider) {
    // Set before MarkMoved, which returns early for a collider already queued by a move; the flag
    // must reach the record in that case too.
    placed_[static_cast<size_t>(collider.entry_)].reshape = true;
    MarkMoved(collider);
}

// The moved ones' records, and their transforms, are cold by now: fetched a few places ahead.
void PhysicsWorld::Sync() {
    constexpr size_t Ahead = 8;
    for (size_t i = 0; i < moved_.size(); ++i) {
        if (i + Ahead < moved_.size()) __builtin_prefetch(&placed_[moved_[i + Ahead]]);
        // The transform's address is read from the record, so this runs four places ahead, when
        // the record has been on its way since eight places ahead.
        if (i + Ahead / 2 < moved_.size()) __builtin_prefetch(placed_[moved_[i + Ahead / 2]].transform);
        const uint32_t entry = moved_[i];
        Rebuild(entry);
        // Most moves stay within the collider's cell: only where its item stands changes.
        Placed& p = placed_[entry];
        Item& item = items_[entry];
        const b2Vec2 half = 0.5f * (p.box.upperBound - p.box.lowerBound);
        const bool fits = std::max(half.x, half.y) <= Loose;
        const int32_t cellX = Cell((p.box.lowerBound.x + p.box.upperBound.x) / 2);
        const int32_t cellY = Cell((p.box.lowerBound.y + p.box.upperBound.y) / 2);
        // An item stays when it is still in the same kind of list and, in the grid, in the same
        // cell. A circle of radius 0.5 going from x 0.5 to 1.9 stays in cell 0; at 2.1 it belongs
        // to cell 1 and is linked anew.
        if (fits == (p.list != &oversized_) && (!fits || (cellX == item.cellX && cellY == item.cellY))) {
            // An oversized item may keep an old cell here: its list is searched without looking at
            // cells, and Insert makes a new item if it later fits the grid.
            item.center = p.worldCenter;
            item.radius = p.radius;
            item.isCircle = p.isCircle;
        } else {
            Erase(entry);
            Insert(entry);
        }
    }
    moved_.clear();
    if (++syncs_ == 0) syncs_ = 1; // 0 is never a sync a collider waits for
}

// Built on demand from the stored half size. The angle is 0 because the rotation is in the
// record's transform, and adding it here would turn the box twice.
b2PolygonShape PhysicsWorld::Placed::Box() const {
    b2PolygonShape box;
    box.SetAsBox(halfSize.x, halfSize.y, center, 0.0f);
    return box;
}

// Brings the record's pose, shape and box up to date; its item is the caller's.
void PhysicsWorld::Rebuild(uint32_t entry) {
    Placed& placed = placed_[entry];
    const Transform::WorldPose& pose = placed.transform->GetWorldPose();
    const Vector3 scale = pose.scale;
    placed.at.p.Set(pose.position.x, pose.position.y);
    // Setting the rotation computes a sine and a cosine, which a collider that only moves can
    // skip.
    if (pose.rotation != placed.degrees) {
        placed.degrees = pose.rotation;
        placed.at.q.Set(pose.rotation * Mathf::Deg2Rad);
    }

    // The shape depends on the scale and on the collider's own values, so a plain move or turn
    // keeps it.
    if (placed.reshape || !(scale == placed.builtScale)) {
        placed.reshape = false;
        placed.builtScale = scale;
        // The shape carries the scaled offset, so rotation turns it too.
        Collider2D& collider = *placed.collider;
        placed.center.Set(collider.GetOffset().x * scale.x, collider.GetOffset().y * scale.y);
        if (auto* c = dynamic_cast<CircleCollider2D*>(&collider)) {
            placed.isCircle = true;
            // A circle can't become an ellipse, so the larger axis scale counts: radius 0.5 at
            // scale (2, -3) gives 1.5. The lower limit keeps a size of zero from making an empty
            // shape.
            placed.radius =
                std::max(c->GetRadius() * std::max(std::fabs(scale.x), std::fabs(scale.y)), 1e-4f);
        } else {
            // Whatever is not a circle is taken to be a box; a further collider type needs its own
            // branch here before the cast.
            auto& b = static_cast<BoxCollider2D&>(collider);
            placed.isCircle = false;
            // Absolute values, since a mirrored object has a negative scale: width 3 at scale -2
            // gives a half width of 3.
            placed.halfSize.Set(std::max(std::fabs(b.GetSize().x * scale.x) / 2, 1e-4f),
                                std::max(std::fabs(b.GetSize().y * scale.y) / 2, 1e-4f));
        }
    }
    // A circle's box by hand, as its shape would make it: the same centre, no shape to build.
    placed.worldCenter = b2Mul(placed.at, placed.center);
    if (placed.isCircle) {
        const b2Vec2 r(placed.radius, placed.radius);
        placed.box = {placed.worldCenter - r, placed.worldCenter + r};
    } else {
        placed.Box().ComputeAABB(&placed.box, placed.at, 0);
    }
}

// Calls test for items whose box reaches the given one; the exact shapes are left to test. It must
// not add or remove colliders, because the lists are being walked.
template <class Test> void PhysicsWorld::Visit(const b2AABB& box, const Test& test) {
    auto reached = [&](const Item& item) {
        // A circle's box comes from the item alone; only other shapes need their larger record.
        if (!item.isCircle) return Overlap(placed_[item.entry].box, box);
        const b2Vec2 r(item.radius, item.radius);
        return Overlap(b2AABB{item.center - r, item.center + r}, box);
    };
    // A collider is filed under its centre's cell but may reach Loose beyond it. For a point at x
    // 2.5 this searches cells 0 and 1, and so finds a circle of radius 1 centred at 1.8 in cell 0.
    const int32_t x0 = Cell(box.lowerBound.x - Loose - Touching),
                  x1 = Cell(box.upperBound.x + Loose + Touching);
    const int32_t y0 = Cell(box.lowerBound.y - Loose - Touching),
                  y1 = Cell(box.upperBound.y + Loose + Touching);
    for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x)
            for (uint32_t i = Bucket(x, y); i != NoItem; i = items_[i].next) {
                const Item& item = items_[i];
                // Another cell sharing the bucket is looked at on its own turn.
                if (item.cellX == x && item.cellY == y && reached(item)) test(item);
            }
    // Oversized colliders have no cell to narrow the search, so each query checks them all; many
    // of them make every query slower.
    for (uint32_t i = oversized_; i != NoItem; i = items_[i].next)
        if (reached(items_[i])) test(items_[i]);
}

void PhysicsWorld::Report(std::vector<Collider2D*>& results) {
    // The walk meets items in bucket and list order, which changes as they move. Sorting by the
    // unique serial makes the result independent of that.
    std::sort(hits_.begin(), hits_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& hit : hits_)
        results.push_back(hit.second);
    // The buffer is shared by the queries and must be empty for the next one; clearing keeps its
    // memory.
    hits_.clear();
}

void PhysicsWorld::OverlapCircle(Vector2 center, float radius, std::vector<Collider2D*>& results) {
    results.clear();
    // Must come before Visit, or colliders moved since the last query would be looked for at their
    // old place.
    Sync();
    b2CircleShape probe;
    probe.m_radius = radius;
    const b2Transform at(b2Vec2(center.x, center.y), b2Rot(0.0f));
    b2AABB box;
    box.lowerBound = b2Vec2(center.x - radius, center.y - radius);
    box.upperBound = b2Vec2(center.x + radius, center.y + radius);
    Visit(box, [&](const Item& item) {
        bool hit;
        if (item.isCircle) {
            // Circle against circle is the common case (towers and enemies); skip the GJK machinery.
            const b2Vec2 d = item.center - at.p;
            const float reach = probe.m_radius + item.radius;
            // Squares are compared to save a root, and touching counts: a probe of radius 1 and a
            // circle of 0.5 at distance 1.5 give 2.25 <= 2.25, a hit.
            hit = b2Dot(d, d) <= reach * reach;
        } else {
            const Placed& p = placed_[item.entry];
            const b2PolygonShape shape = p.Box();
            hit = b2TestOverlap(&probe, 0, &shape, 0, at, p.at);
        }
        if (hit) hits_.emplace_back(item.serial, item.collider);
    });
    Report(results);
}

void PhysicsWorld::OverlapPoint(Vector2 point, std::vector<Collider2D*>& results) {
    results.clear();
    Sync();
    const b2Vec2 p(point.x, point.y);
    b2AABB box;
    box.lowerBound = p;
    // The box has no size; Visit's own widening still brings in the neighbouring cells a collider
    // could reach from.
    box.upperBound = p;
    Visit(box, [&](const Item& item) {
        // Colliders can opt out of point queries, but circle queries do not ask and still report
        // them.
        if (!item.collider->IsPointQueryable()) return;
        bool hit;
        if (item.isCircle) {
            const b2Vec2 d = p - item.center;
            hit = b2Dot(d, d) <= item.radius * item.radius;
        } else {
            const Placed& shape = placed_[item.entry];
            hit = shape.Box().TestPoint(shape.at, p);
        }
        if (hit) hits_.emplace_back(item.serial, item.collider);
    });
    Report(results);
}

} // namespace Engine
