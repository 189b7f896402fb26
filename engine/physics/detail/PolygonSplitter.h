#pragma once
// Internal: turns a polygon outline into convex pieces of at most 8 corners
// (ear clipping, then merging neighbouring triangles while they stay convex).
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace dw::detail {

// Points closer than this are one point (world units); pieces must be wider.
constexpr float kWeldDistance = 0.0055f;
// Shapes reach at most this far from their body (world units): Box2D's sums of
// coordinates lose all precision, and trip its checks, far beyond it.
constexpr float kMaxShapeExtent = 100000;
// Outlines with more corners are refused: splitting one grows faster than its square.
constexpr int kMaxPolygonPoints = 256;

// Finite and within kMaxShapeExtent on both axes.
bool WithinWorld(Vector2 p);

// Counter-clockwise convex pieces of a simple outline given in either winding.
// Returns false with the reason in `why` when the outline has fewer than three
// distinct corners, no area, or crosses itself.
bool SplitIntoConvexPieces(std::vector<Vector2> outline, std::vector<std::vector<Vector2>>& pieces, std::string& why);

// Whether a convex piece is safe to hand to Box2D: 3..8 corners, none closer
// than kWeldDistance, a real area.
bool IsUsableConvexPiece(const std::vector<Vector2>& piece);

}  // namespace dw::detail
