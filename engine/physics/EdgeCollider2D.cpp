#include "engine/physics/EdgeCollider2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/physics/detail/PolygonSplitter.h"

namespace dw {

void EdgeCollider2D::setPoints(std::vector<Vector2> points) {
    if (points == points_) return;
    points_ = std::move(points);
    ShapeChanged();
}

namespace {
void AddChain(const std::vector<b2Vec2>& v, const std::function<void(const b2Shape&)>& add) {
    const size_t n = v.size();
    // Ghost vertices continue the end segments straight, so the ends are smooth too.
    const b2Vec2 before = v[0] + (v[0] - v[1]);
    const b2Vec2 after = v[n - 1] + (v[n - 1] - v[n - 2]);
    b2ChainShape chain;
    chain.CreateChain(v.data(), int32(n), before, after);
    add(chain);
}
}  // namespace

void EdgeCollider2D::BuildShapes(const detail::ShapeFrame& frame, const std::function<void(const b2Shape&)>& add) {
    std::vector<b2Vec2> v;
    v.reserve(points_.size());
    for (const Vector2& p : points_) {
        const Vector2 w = frame.Apply(p + offset());
        if (!std::isfinite(w.x) || !std::isfinite(w.y)) {
            WarnDegenerate("a point is not a finite number");
            return;
        }
        if (!detail::WithinWorld(w)) {
            WarnDegenerate("a point lies beyond " + std::to_string(int(detail::kMaxShapeExtent)) + " units (offset or scale too large)");
            return;
        }
        // Box2D refuses chain points closer than its slop.
        if (!v.empty() && b2Distance(v.back(), b2Vec2(w.x, w.y)) < detail::kWeldDistance) continue;
        v.emplace_back(w.x, w.y);
    }
    if (v.size() < 2) {
        WarnDegenerate("an edge needs two distinct points");
        return;
    }
    // Box2D chains are solid from one side only; one each way makes the edge
    // solid from both while keeping the smooth joints between segments.
    AddChain(v, add);
    std::reverse(v.begin(), v.end());
    AddChain(v, add);
}

}  // namespace dw
