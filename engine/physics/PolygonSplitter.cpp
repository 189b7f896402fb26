/*
 * Cuts a simple outline into convex pieces of at most eight corners. The outline is checked and
 * cleaned, turned counter-clockwise, tested for self-crossing, cut into triangles by ear clipping,
 * then the triangles are merged greedily while the result stays convex. The order matters, because
 * the triangulation and the convexity test both read a positive cross product as a left turn.
 * Triangles and merged polygons are lists of indices into the cleaned outline, and become points
 * again at the very end. A failure returns false with the reason in `why`.
 */
#include "engine/physics/detail/PolygonSplitter.h"

#include <algorithm>
#include <cmath>

namespace dw::detail {
namespace {

constexpr int kMaxCorners = 8;  // Box2D's b2_maxPolygonVertices
// In square units; applied to the whole outline and again to each finished piece.
constexpr double kMinArea = 1e-5;

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a.
// For (0,0), (1,0), (0,1) it gives 1; with the last two swapped, -1.
double Cross(Vector2 o, Vector2 a, Vector2 b) {
    return double(a.x - o.x) * double(b.y - o.y) - double(a.y - o.y) * double(b.x - o.x);
}

// Shoelace sum, positive for a counter-clockwise outline. The last corner wraps to the first, so
// the outline is not to repeat its first point.
double SignedArea(const std::vector<Vector2>& p) {
    double a = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vector2 u = p[i], v = p[(i + 1) % n];
        a += double(u.x) * v.y - double(v.x) * u.y;
    }
    return a * 0.5;
}

double Dist(Vector2 a, Vector2 b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

// A corner whose neighbours lie on one line with it adds nothing but trouble.
bool IsStraight(Vector2 prev, Vector2 p, Vector2 next) {
    // Scaling by both edge lengths makes this a limit on the sine of the turn, so it works alike
    // for tiny and huge shapes. Coincident points give 0 <= 0 and count as straight.
    const double len = Dist(prev, p) * Dist(p, next);
    return std::fabs(Cross(prev, p, next)) <= 1e-6 * len;
}

// Drops welded and straight corners until none is left. It may stop with two points, so callers
// must check the count afterwards.
void Clean(std::vector<Vector2>& p) {
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            const size_t n = p.size();
            const Vector2 prev = p[(i + n - 1) % n], next = p[(i + 1) % n];
            // `next` wraps round, so a last point that repeats the first is removed too.
            if (Dist(p[i], next) < kWeldDistance || IsStraight(prev, p[i], next)) {
                p.erase(p.begin() + long(i));
                changed = true;
                // A removal gives the neighbours a new angle and may make them straight, so the
                // scan starts over.
                break;
            }
        }
    }
}

int Orientation(Vector2 a, Vector2 b, Vector2 c) {
    const double v = Cross(a, b, c);
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// A bounding box test, enough only because callers have already found p collinear with a and b.
bool OnSegment(Vector2 a, Vector2 b, Vector2 p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y);
}

bool SegmentsTouch(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    const int o1 = Orientation(a, b, c), o2 = Orientation(a, b, d), o3 = Orientation(c, d, a), o4 = Orientation(c, d, b);
    // Each segment has the other's ends on different sides. The tests below catch collinear cases,
    // where an end lies on the other segment.
    if (o1 != o2 && o3 != o4) return true;
    if (o1 == 0 && OnSegment(a, b, c)) return true;
    if (o2 == 0 && OnSegment(a, b, d)) return true;
    if (o3 == 0 && OnSegment(c, d, a)) return true;
    if (o4 == 0 && OnSegment(c, d, b)) return true;
    return false;
}

bool IsSimple(const std::vector<Vector2>& p) {
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            // The last edge ends where edge 0 starts, so that pair are neighbours as well.
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbours share a corner
            if (SegmentsTouch(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return false;
        }
    return true;
}

// Expects counter-clockwise order. The small negative limit lets straight corners through despite
// rounding.
bool IsConvexIndexed(const std::vector<Vector2>& pts, const std::vector<int>& poly) {
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = pts[poly[(i + n - 1) % n]], b = pts[poly[i]], c = pts[poly[(i + 1) % n]];
        if (Cross(a, b, c) < -1e-9 * Dist(a, b) * Dist(b, c)) return false;
    }
    return true;
}

// For a counter-clockwise triangle. Points on an edge count as inside, so a corner touching the
// would-be diagonal blocks the ear.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise simple outline.
bool Triangulate(const std::vector<Vector2>& pts, std::vector<std::vector<int>>& tris) {
    std::vector<int> ring(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) ring[i] = int(i);
    size_t guard = 0;
    while (ring.size() > 3) {
        if (++guard > pts.size() * pts.size() + 16) return false;
        bool clipped = false;
        const size_t n = ring.size();
        for (size_t i = 0; i < n; ++i) {
            const int ip = ring[(i + n - 1) % n], ic = ring[i], in = ring[(i + 1) % n];
            const Vector2 a = pts[ip], b = pts[ic], c = pts[in];
            if (Cross(a, b, c) <= 0) continue;  // a reflex corner is no ear
            bool empty = true;
            for (int k : ring) {
                if (k == ip || k == ic || k == in) continue;
                if (InTriangle(pts[k], a, b, c)) { empty = false; break; }
            }
            if (!empty) continue;
            tris.push_back({ip, ic, in});
            ring.erase(ring.begin() + long(i));
            clipped = true;
            break;
        }
        // No corner could be cut off, so another pass over the same ring would find nothing
        // either.
        if (!clipped) return false;
    }
    tris.push_back(ring);
    return true;
}

// Merges two pieces across their shared edge (a -> b in `p`, b -> a in `q`); empty if they share none.
std::vector<int> MergeAcross(const std::vector<int>& p, const std::vector<int>& q) {
    const size_t np = p.size(), nq = q.size();
    for (size_t k = 0; k < np; ++k) {
        const int a = p[k], b = p[(k + 1) % np];
        for (size_t m = 0; m < nq; ++m) {
            if (q[m] != b || q[(m + 1) % nq] != a) continue;
            std::vector<int> merged;
            // Pieces {0,1,2} and {0,2,3} share 2 -> 0: the first loop gives 0,1,2 and the second
            // adds 3. The result has np + nq - 2 corners.
            for (size_t t = 0; t < np; ++t) merged.push_back(p[(k + 1 + t) % np]);       // b ... a
            for (size_t t = 0; t + 2 < nq; ++t) merged.push_back(q[(m + 2 + t) % nq]);   // past a, back to b
            return merged;
        }
    }
    return {};
}

}  // namespace

bool SplitIntoConvexPieces(std::vector<Vector2> outline, std::vector<std::vector<Vector2>>& pieces, std::string& why) {
    pieces.clear();
    // Splitting costs more than the square of the corners: a frame must not wait on content.
    if (outline.size() > size_t(kMaxPolygonPoints)) {
        why = std::to_string(outline.size()) + " points, more than " + std::to_string(kMaxPolygonPoints);
        return false;
    }
    for (const Vector2& v : outline) {
        // Tested ahead of WithinWorld, which also refuses such values, so that the reason given is
        // the right one.
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
            why = "a point is not a finite number";
            return false;
        }
        if (!WithinWorld(v)) {
            why = "a point lies beyond " + std::to_string(int(kMaxShapeExtent)) + " units (offset or scale too large)";
            return false;
        }
    }
    Clean(outline);
    if (outline.size() < 3) {
        why = "fewer than three distinct corners";
        return false;
    }
    double area = SignedArea(outline);
    if (std::fabs(area) < kMinArea) {
        why = "the outline has no area";
        return false;
    }
    if (area < 0) std::reverse(outline.begin(), outline.end());
    if (!IsSimple(outline)) {
        why = "the outline crosses itself";
        return false;
    }

    std::vector<std::vector<int>> polys;
    if (!Triangulate(outline, polys)) {
        why = "the outline could not be split into triangles";
        return false;
    }
    // Hertel-Mehlhorn: drop diagonals while the union stays convex and small enough.
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < polys.size() && !merged; ++i)
            for (size_t j = i + 1; j < polys.size() && !merged; ++j) {
                std::vector<int> m = MergeAcross(polys[i], polys[j]);
                if (m.empty() || int(m.size()) > kMaxCorners || !IsConvexIndexed(outline, m)) continue;
                // The union replaces piece i and piece j goes, which shifts the indices, so the
                // search restarts. Each merge leaves one piece fewer, so the loop ends.
                polys[i] = std::move(m);
                polys.erase(polys.begin() + long(j));
                merged = true;
            }
    }
    for (const auto& poly : polys) {
        std::vector<Vector2> piece;
        for (int k : poly) piece.push_back(outline[k]);
        // A merge can leave straight corners where a diagonal met the outline. Pieces too thin
        // after cleaning are dropped, and the split fails only if none remain.
        Clean(piece);
        if (IsUsableConvexPiece(piece)) pieces.push_back(std::move(piece));
    }
    if (pieces.empty()) {
        why = "every piece of the outline is too thin";
        return false;
    }
    return true;
}

bool WithinWorld(Vector2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= kMaxShapeExtent && std::fabs(p.y) <= kMaxShapeExtent;
}

// Checks corner count, extent, spacing between every pair of corners, and area in either winding.
// Convexity is left to the caller.
bool IsUsableConvexPiece(const std::vector<Vector2>& piece) {
    if (piece.size() < 3 || int(piece.size()) > kMaxCorners) return false;
    for (size_t i = 0; i < piece.size(); ++i) {
        if (!WithinWorld(piece[i])) return false;
        for (size_t j = i + 1; j < piece.size(); ++j)
            if (Dist(piece[i], piece[j]) < kWeldDistance) return false;
    }
    return std::fabs(SignedArea(piece)) >= kMinArea;
}

}  // namespace dw::detail
