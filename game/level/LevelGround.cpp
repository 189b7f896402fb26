/*
 * Turns a handful of control points into rolling ground. Awake checks the points, repairs unusable
 * settings and samples a smooth curve into curve_, which the collider, the picture and the height
 * query all share, so what is seen matches what the wheels roll on. The picture is cut into
 * chunks, each with one child object for the fill and one for the textured band above it.
 */
#include "game/level/LevelGround.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/core/App.h"

namespace dw {


namespace {
// The fill starts a little inside the band, and every piece reaches a little into the next, so no
// seam shows between them where the rasterizer rounds a shared edge away.
constexpr float kSeamOverlap = 0.05f;
constexpr float kPieceOverlap = 0.02f;
// Far more samples than any level needs: a typo in sampleStep must not eat the memory.
constexpr size_t kMaxSamples = 200000;

// Needs a non-empty curve sorted by x. The two early returns keep x strictly inside the curve, so
// the search never lands on the first sample and it - 1 is valid. Between (0, 0) and (1, 2), an x
// of 0.25 gives 0.5.
float At(const std::vector<Vector2>& c, float x) {
    if (x <= c.front().x) return c.front().y;
    if (x >= c.back().x) return c.back().y;
    const auto it = std::lower_bound(c.begin(), c.end(), x, [](Vector2 p, float v) { return p.x < v; });
    const Vector2 b = *it, a = *(it - 1);
    return b.x == a.x ? b.y : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
}
}  // namespace

std::vector<Vector2> LevelGround::Smooth(const std::vector<Vector2>& p, float step) {
    if (p.size() < 2) return p;
    const size_t n = p.size();
    std::vector<float> d(n - 1), m(n);
    // Divides by the gap in x, so the points must rise strictly; Awake checks this before calling.
    for (size_t i = 0; i + 1 < n; ++i) d[i] = (p[i + 1].y - p[i].y) / (p[i + 1].x - p[i].x);
    m[0] = d[0];
    m[n - 1] = d[n - 2];
    // At a peak, a valley or the end of a flat run the tangent is 0, otherwise the mean of both
    // slopes: 1 and 3 give 2, 1 and -2 give 0.
    for (size_t i = 1; i + 1 < n; ++i) m[i] = d[i - 1] * d[i] <= 0 ? 0 : (d[i - 1] + d[i]) / 2;
    // Fritsch-Carlson: tangents limited so that no piece overshoots its two points.
    for (size_t i = 0; i + 1 < n; ++i) {
        // A level piece needs flat tangents at both ends, or the curve would bulge between two
        // equal points. This also keeps the division below away from zero.
        if (d[i] == 0) {
            m[i] = m[i + 1] = 0;
            continue;
        }
        const float a = m[i] / d[i], b = m[i + 1] / d[i];
        const float s = a * a + b * b;
        // With slope 1 and tangents 4 and 3, s is 25 and t is 0.6, so the tangents shrink to 2.4
        // and 1.8, whose squares add up to 9.
        if (s > 9) {
            const float t = 3 / std::sqrt(s);
            m[i] = t * a * d[i];
            m[i + 1] = t * b * d[i];
        }
    }
    std::vector<Vector2> out;
    out.push_back(p[0]);
    for (size_t i = 0; i + 1 < n; ++i) {
        const float h = p[i + 1].x - p[i].x;
        // Rounding up cuts the gap evenly with no piece longer than step: a gap of 1.2 at step 0.5
        // gives 3 pieces of 0.4, and the last one ends on the control point.
        const int pieces = std::max(1, int(std::ceil(h / step)));
        // Starts at 1 because the piece's first point is already in the output; a duplicate would
        // make a segment of zero width.
        for (int k = 1; k <= pieces && out.size() < kMaxSamples; ++k) {
            const float t = float(k) / float(pieces);
            const float t2 = t * t, t3 = t2 * t;
            // Cubic Hermite blend: t = 0 gives the left point's y, t = 1 the right point's, and
            // the tangents shape what lies between.
            const float y = (2 * t3 - 3 * t2 + 1) * p[i].y + (t3 - 2 * t2 + t) * h * m[i] + (-2 * t3 + 3 * t2) * p[i + 1].y +
                            (t3 - t2) * h * m[i + 1];
            out.push_back({p[i].x + h * t, y});
        }
    }
    return out;
}

void LevelGround::Awake() {
    const std::string where = "LevelGround on \"" + name() + "\"";
    if (points.size() < 2) {
        App::LogWarning(where + ": needs at least two points; no ground is built");
        return;
    }
    for (size_t i = 1; i < points.size(); ++i)
        if (!(points[i].x > points[i - 1].x)) {
            App::LogWarning(where + ": points must go left to right (point " + std::to_string(i) + "); no ground is built");
            return;
        }
    // The negated tests send NaN to the default as well as values that are too small.
    if (!(sampleStep > 0.01f)) sampleStep = 0.5f;
    if (!(tileLength > 0)) tileLength = 4;
    if (!(chunkLength > 0)) chunkLength = 12;
    curve_ = Smooth(points, sampleStep);
    BuildCollider();
    BuildPicture();
}

void LevelGround::BuildCollider() {
    auto* edge = GetComponent<EdgeCollider2D>();
    if (!edge) edge = gameObject()->AddComponent<EdgeCollider2D>();
    edge->setFriction(friction);
    edge->setPoints(curve_);
}

void LevelGround::BuildPicture() {
    size_t first = 0;
    int index = 0;
    while (first + 1 < curve_.size()) {
        // A chunk has at least one segment and shares its last sample with the next chunk. With
        // samples 0.5 apart and a chunkLength of 12, a chunk from x = 0 ends at 12.
        size_t last = first + 1;
        while (last + 1 < curve_.size() && curve_[last].x - curve_[first].x < chunkLength) ++last;
        BuildChunk(first, last, index++);
        first = last;
    }
}

void LevelGround::BuildChunk(size_t first, size_t last, int index) {
    // The band: quads cut at every repeat of the picture, so texture coordinates stay within 0..1.
    Mesh band;
    for (size_t j = first; j < last; ++j) {
        const Vector2 a = curve_[j], b = curve_[j + 1];
        float xa = a.x;
        while (xa < b.x - 1e-5f) {
            // The small bias puts an xa that sits on a repeat's edge into the next repeat;
            // rounding down instead could make xb equal xa and the loop would not advance. With
            // tileLength 4, a segment from 3 to 5 becomes 3 to 4 (u 0.75 to 1) and 4 to 5 (u 0 to
            // 0.25).
            const float tile = std::floor(xa / tileLength + 1e-4f);
            const float xb = std::min(b.x, (tile + 1) * tileLength);
            const float ya = a.y + (b.y - a.y) * (xa - a.x) / (b.x - a.x);
            const float yb = a.y + (b.y - a.y) * (xb - a.x) / (b.x - a.x);
            const float ua = xa / tileLength - tile, ub = xb / tileLength - tile;
            const int base = int(band.vertices.size());
            const float xr = xb + kPieceOverlap;
            band.vertices.insert(band.vertices.end(), {{xa, ya + surfaceLift, 0}, {xr, yb + surfaceLift, 0},
                                                       {xr, yb - surfaceDepth, 0}, {xa, ya - surfaceDepth, 0}});
            band.uv.insert(band.uv.end(), {{ua, 1}, {ub, 1}, {ub, 0}, {ua, 0}});
            band.triangles.insert(band.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            xa = xb;
        }
    }
    // The deep fill: shaded from the band's foot down to the bottom.
    Mesh fill;
    for (size_t j = first; j < last; ++j) {
        const Vector2 a = curve_[j], b = curve_[j + 1];
        const int i = int(fill.vertices.size());
        fill.vertices.insert(fill.vertices.end(), {{a.x, a.y - surfaceDepth + kSeamOverlap, 0}, {a.x, bottom, 0},
                                                   {b.x + kPieceOverlap, b.y - surfaceDepth + kSeamOverlap, 0},
                                                   {b.x + kPieceOverlap, bottom, 0}});
        // The vertices alternate between top and bottom, and the colours must keep that order for
        // the shading to run downwards.
        fill.colors.insert(fill.colors.end(), {fillTop, fillBottom, fillTop, fillBottom});
        fill.triangles.insert(fill.triangles.end(), {i, i + 2, i + 3, i, i + 3, i + 1});
    }
    auto make = [this](const std::string& childName, Mesh mesh, std::shared_ptr<Texture> texture, int order) {
        GameObject* go = GameObject::Create(childName);
        go->layer = gameObject()->layer;
        go->transform()->SetParent(transform(), false);
        go->AddComponent<MeshFilter>()->mesh() = std::move(mesh);
        auto* r = go->AddComponent<MeshRenderer>();
        r->texture = std::move(texture);
        r->sortingLayerName = sortingLayerName;
        r->sortingOrder = order;
    };
    make("Fill_" + std::to_string(index), std::move(fill), nullptr, sortingOrder);
    // One order higher than the fill, so the band covers the strip where the two overlap.
    make("Surface_" + std::to_string(index), std::move(band), surfaceTexture, sortingOrder + 1);
}

// Leaves *worldY untouched when it returns false, as it does after Awake has refused the points.
bool LevelGround::HeightAt(float worldX, float* worldY) const {
    if (curve_.size() < 2) return false;
    const Transform* t = transform();
    const float localX = t->InverseTransformPoint({worldX, 0, 0}).x;
    const Vector3 world = t->TransformPoint({localX, At(curve_, localX), 0});
    *worldY = world.y;
    return true;
}

}  // namespace dw
