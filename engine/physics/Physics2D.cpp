/*
 * Answers point and ray queries against the Box2D world and passes the global physics settings on
 * to PhysicsWorld. Box2D offers candidate fixtures to a callback, which maps each to its
 * Collider2D and drops those that Passes refuses. Without a world the queries find nothing and do
 * not create one. They see the bodies as last synced, so a transform moved from code since then
 * counts only after SyncTransforms or the next step.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/QueryFilter.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace dw {

using detail::PhysicsWorld;

namespace detail {

bool QueryPasses(const Collider2D* c, int layerMask, bool hitTriggers) {
    if (!c || !c->IsAlive()) return false;
    if (c->isTrigger() && !hitTriggers) return false;
    const int layer = c->gameObject()->layer;
    // The mask has no bit for such a layer, so it cannot exclude it.
    if (layer < 0 || layer > 31) return true;
    return (uint32_t(layerMask) >> layer) & 1u;
}

void SortLowestZFirst(std::vector<Collider2D*>& colliders) {
    // Stable, so colliders at equal z keep the order in which they were found.
    std::stable_sort(colliders.begin(), colliders.end(), [](const Collider2D* a, const Collider2D* b) {
        return a->transform()->position().z < b->transform()->position().z;
    });
}

}  // namespace detail

namespace {

// Rays longer than this are cut here; Box2D's tree queries need finite ends.
constexpr float kLongestRay = 1e6f;

bool Passes(const Collider2D* c, int layerMask) {
    return detail::QueryPasses(c, layerMask, PhysicsWorld::Get().queriesHitTriggers);
}

class PointQuery final : public b2QueryCallback {
public:
    PointQuery(b2Vec2 p, int mask) : point_(p), mask_(mask) {}
    bool ReportFixture(b2Fixture* f) override {
        auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
        // QueryAABB goes by bounding boxes, so the exact shape is tested here. Returning true
        // moves on to the next fixture.
        if (!Passes(c, mask_) || !f->TestPoint(point_)) return true;
        // A collider made of several fixtures can be offered more than once.
        if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return true;
    }
    std::vector<Collider2D*> found;

private:
    b2Vec2 point_;
    int mask_;
};

class ClosestRay final : public b2RayCastCallback {
public:
    explicit ClosestRay(int mask) : mask_(mask) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
        if (!Passes(c, mask_)) return -1;  // look through it
        hit = c;
        hitPoint = point;
        hitNormal = normal;
        hitFraction = fraction;
        // Clips the ray here: Box2D then reports only nearer fixtures, so the last one stored is
        // the closest although they come in no set order.
        return fraction;
    }
    Collider2D* hit = nullptr;
    b2Vec2 hitPoint, hitNormal;
    float hitFraction = 1;

private:
    int mask_;
};

}  // namespace

Vector2 Physics2D::gravity() { return PhysicsWorld::Get().gravity; }

void Physics2D::setGravity(Vector2 g) {
    if (!std::isfinite(g.x) || !std::isfinite(g.y)) return;
    auto& pw = PhysicsWorld::Get();
    // Kept even without a world, which takes this value when it is made.
    pw.gravity = g;
    if (b2World* w = pw.worldIfAny()) w->SetGravity(b2Vec2(g.x, g.y));
}

bool Physics2D::queriesHitTriggers() { return PhysicsWorld::Get().queriesHitTriggers; }
void Physics2D::setQueriesHitTriggers(bool hit) { PhysicsWorld::Get().queriesHitTriggers = hit; }
bool Physics2D::queriesStartInColliders() { return PhysicsWorld::Get().queriesStartInColliders; }
void Physics2D::setQueriesStartInColliders(bool hit) { PhysicsWorld::Get().queriesStartInColliders = hit; }

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    b2World* w = PhysicsWorld::Get().worldIfAny();
    if (!w || !std::isfinite(point.x) || !std::isfinite(point.y)) return {};
    const b2Vec2 p(point.x, point.y);
    PointQuery q(p, layerMask);
    b2AABB box;
    box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
    w->QueryAABB(&q, box);
    detail::SortLowestZFirst(q.found);
    return q.found;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    const auto all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    RaycastHit2D hit;
    b2World* w = PhysicsWorld::Get().worldIfAny();
    const float len = direction.Magnitude();
    // Written as negations so that NaN fails too. A distance of 0 passes, for the test of the
    // start point below.
    if (!w || !(len > 0) || !std::isfinite(len) || !std::isfinite(origin.x) || !std::isfinite(origin.y) || !(distance >= 0))
        return hit;
    const Vector2 dir = direction / len;
    // Box2D's ray cast passes over a solid shape it starts in, so the origin gets a point query of
    // its own. Among overlapping colliders the lowest z wins.
    if (PhysicsWorld::Get().queriesStartInColliders)
        if (Collider2D* inside = OverlapPoint(origin, layerMask)) {
            hit.collider = inside;
            hit.point = origin;
            hit.normal = -dir;
            return hit;
        }
    const float reach = std::min(distance, kLongestRay);
    // Box2D asserts on a ray of no length.
    if (!(reach > 0)) return hit;
    const Vector2 end = origin + dir * reach;
    ClosestRay ray(layerMask);
    w->RayCast(&ray, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
    if (!ray.hit) return hit;
    hit.collider = ray.hit;
    hit.point = {ray.hitPoint.x, ray.hitPoint.y};
    hit.normal = {ray.hitNormal.x, ray.hitNormal.y};
    // The fraction is of the cut ray: with the default distance, reach is 1000000, and a hit 250
    // along has fraction 0.00025.
    hit.distance = ray.hitFraction * reach;
    hit.fraction = ray.hitFraction;
    return hit;
}

void Physics2D::SyncTransforms() { PhysicsWorld::Get().SyncFromTransforms(); }

}  // namespace dw
