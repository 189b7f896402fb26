// Physics2D's box, circle and polygon overlap queries: Box2D's tree finds the
// fixtures whose boxes meet the area's, b2TestOverlap decides on the shapes.
#include <algorithm>
#include <cmath>
#include <string>

#include <box2d/box2d.h>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/physics/detail/PolygonSplitter.h"
#include "engine/physics/QueryFilter.h"

namespace dw {

using detail::PhysicsWorld;

namespace {

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// An explicit Include or Ignore wins; UseSetting breaks out of the switch and takes the world's
// queriesHitTriggers flag as it stands at the time of the call.
bool HitTriggers(Physics2D::QueryTriggers triggers) {
    switch (triggers) {
        case Physics2D::QueryTriggers::Include: return true;
        case Physics2D::QueryTriggers::Ignore: return false;
        case Physics2D::QueryTriggers::UseSetting: break;
    }
    return PhysicsWorld::Get().queriesHitTriggers;
}

// Collects the colliders whose fixtures really overlap the area, among the candidates the tree
// offers. The area's pieces are already in world space, so they are tested with an identity
// transform while each fixture uses its body's. Only a reference to the list of pieces is kept, so
// that list must outlive the query.
class AreaQuery final : public b2QueryCallback {
public:
    AreaQuery(const std::vector<const b2Shape*>& area, int mask, bool triggers)
        : area_(area), mask_(mask), triggers_(triggers) {
        identity_.SetIdentity();
    }

    bool ReportFixture(b2Fixture* f) override {
        auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
        // Returning true asks Box2D for the next candidate; false would end the whole query, so
        // even a rejected fixture returns true.
        if (!detail::QueryPasses(c, mask_, triggers_)) return true;
        // A collider built from several fixtures is offered once per fixture. After its first hit
        // the costlier shape tests are skipped and it stays listed once.
        if (std::find(found.begin(), found.end(), c) != found.end()) return true;
        const b2Shape* shape = f->GetShape();
        const b2Transform& xf = f->GetBody()->GetTransform();
        for (const b2Shape* piece : area_)
            for (int child = 0; child < shape->GetChildCount(); ++child)
                if (b2TestOverlap(piece, 0, shape, child, identity_, xf)) {
                    found.push_back(c);
                    return true;
                }
        return true;
    }

    std::vector<Collider2D*> found;

private:
    const std::vector<const b2Shape*>& area_;
    int mask_;
    bool triggers_;
    b2Transform identity_;
};

// Every collider overlapping the union of the convex pieces (in world space).
std::vector<Collider2D*> Overlapping(const std::vector<const b2Shape*>& area, int layerMask,
                                     Physics2D::QueryTriggers triggers) {
    b2World* w = PhysicsWorld::Get().worldIfAny();
    if (!w || area.empty()) return {};
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    // The box starts from the first piece because a fresh b2AABB holds no usable bounds to combine
    // with; the empty check above guarantees that piece exists.
    area.front()->ComputeAABB(&box, identity, 0);
    for (const b2Shape* piece : area) {
        b2AABB b;
        piece->ComputeAABB(&b, identity, 0);
        box.Combine(b);
    }
    AreaQuery q(area, layerMask, HitTriggers(triggers));
    w->QueryAABB(&q, box);
    // The single-result queries take the front element, so this order also decides which collider
    // they return.
    detail::SortLowestZFirst(q.found);
    return q.found;
}

Collider2D* First(const std::vector<Collider2D*>& all) { return all.empty() ? nullptr : all.front(); }

}  // namespace

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 center, Vector2 size, float angleDegrees, int layerMask,
                                                  QueryTriggers triggers) {
    // The sign of the size is dropped: a size of (-4, 2) gives half extents 2 and 1, the same box
    // as (4, 2).
    const float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    // Written as !(hx > 0) so that NaN is refused along with zero; the sum then catches an
    // infinite side. Bad input finds nothing and logs nothing.
    if (!Finite(center) || !std::isfinite(angleDegrees) || !(hx > 0) || !(hy > 0) || !std::isfinite(hx + hy)) return {};
    b2PolygonShape box;
    box.SetAsBox(hx, hy, b2Vec2(center.x, center.y), angleDegrees * kDeg2Rad);
    // The area is exact; only the colliders keep Box2D's skin.
    box.m_radius = 0;
    return Overlapping({&box}, layerMask, triggers);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, int layerMask, QueryTriggers triggers) {
    if (!Finite(center) || !(radius > 0) || !std::isfinite(radius)) return {};
    b2CircleShape circle;
    circle.m_p.Set(center.x, center.y);
    circle.m_radius = radius;
    return Overlapping({&circle}, layerMask, triggers);
}

std::vector<Collider2D*> Physics2D::OverlapPolygonAll(const std::vector<Vector2>& worldPoints, int layerMask,
                                                      QueryTriggers triggers) {
    // One non-finite point rejects the whole outline before it reaches the splitter.
    for (const Vector2& p : worldPoints)
        if (!Finite(p)) return {};
    std::vector<std::vector<Vector2>> pieces;
    std::string why;
    if (!detail::SplitIntoConvexPieces(worldPoints, pieces, why)) {
        Log::Warning("Physics2D.OverlapPolygon: the outline can't be used: " + why + "; nothing is found");
        return {};
    }
    // Sized once up front, because area keeps pointers to these elements and a growing vector
    // would move them.
    std::vector<b2PolygonShape> shapes(pieces.size());
    std::vector<const b2Shape*> area;
    for (size_t k = 0; k < pieces.size(); ++k) {
        // A piece may have at most b2_maxPolygonVertices points, the size of this buffer.
        b2Vec2 v[b2_maxPolygonVertices];
        for (size_t i = 0; i < pieces[k].size(); ++i) v[i].Set(pieces[k][i].x, pieces[k][i].y);
        shapes[k].Set(v, int32(pieces[k].size()));
        shapes[k].m_radius = 0;
        area.push_back(&shapes[k]);
    }
    return Overlapping(area, layerMask, triggers);
}

Collider2D* Physics2D::OverlapBox(Vector2 center, Vector2 size, float angleDegrees, int layerMask, QueryTriggers triggers) {
    return First(OverlapBoxAll(center, size, angleDegrees, layerMask, triggers));
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, int layerMask, QueryTriggers triggers) {
    return First(OverlapCircleAll(center, radius, layerMask, triggers));
}

Collider2D* Physics2D::OverlapPolygon(const std::vector<Vector2>& worldPoints, int layerMask, QueryTriggers triggers) {
    return First(OverlapPolygonAll(worldPoints, layerMask, triggers));
}

}  // namespace dw
