#pragma once
// Internal: turns a polygon outline into convex pieces of at most 8 corners
// (ear clipping, then merging neighbouring triangles while they stay convex).
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace dw::detail {

// Points closer than this are one point (world units); pieces must be wider.
constexpr float kWeldDistance = 0.0055f;

// Counter-clockwise convex pieces of a simple outline given in either winding.
// Returns false with the reason in `why` when the outline has fewer than three
// distinct corners, no area, or crosses itself.
bool SplitIntoConvexPieces(std::vector<Vector2> outline, std::vector<std::vector<Vector2>>& pieces, std::string& why);

// Whether a convex piece is safe to hand to Box2D: 3..8 corners, none closer
// than kWeldDistance, a real area.
bool IsUsableConvexPiece(const std::vector<Vector2>& piece);

}  // namespace dw::detail
