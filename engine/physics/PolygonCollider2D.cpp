/*
 * Takes the stored outline through offset and frame, has it cut into convex pieces, and hands each
 * piece to `add` as its own Box2D shape. When the split fails, no shape is added and the collider
 * warns with the reason.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <box2d/box2d.h>

#include "engine/physics/detail/PolygonSplitter.h"

namespace dw {

void PolygonCollider2D::setPoints(std::vector<Vector2> points) {
    if (points == points_) return;
    points_ = std::move(points);
    ShapeChanged();
}

int PolygonCollider2D::pieceCount() const { return int(fixtures().size()); }

void PolygonCollider2D::BuildShapes(const detail::ShapeFrame& frame, const std::function<void(const b2Shape&)>& add) {
    std::vector<Vector2> outline;
    outline.reserve(points_.size());
    for (const Vector2& p : points_) outline.push_back(frame.Apply(p + offset()));
    std::vector<std::vector<Vector2>> pieces;
    std::string why;
    if (!detail::SplitIntoConvexPieces(std::move(outline), pieces, why)) {
        WarnDegenerate("the polygon can't be used: " + why);
        return;
    }
    for (const auto& piece : pieces) {
        // The fixed array is big enough because the splitter returns pieces of 3 to 8 corners.
        b2Vec2 v[b2_maxPolygonVertices];
        for (size_t i = 0; i < piece.size(); ++i) v[i].Set(piece[i].x, piece[i].y);
        b2PolygonShape shape;
        shape.Set(v, int32(piece.size()));
        add(shape);
    }
}

}  // namespace dw
