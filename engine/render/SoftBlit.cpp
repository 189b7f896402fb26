#include "engine/render/detail/SoftBlit.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

// The row loops are plain integer arithmetic with selects instead of branches,
// which GCC vectorises at -O3 (the rest of the engine builds at -O2), with an
// AVX2 version picked at load time where the processor has it.
#if defined(__GNUC__) && !defined(__clang__)
#define DW_VECTORISE __attribute__((optimize("O3"), target_clones("avx2", "default")))
#else
#define DW_VECTORISE
#endif

namespace dw {
namespace {

// SDL's per-pixel alpha blend of ARGB onto ARGB as its MMX blitter does it on x86: each channel,
// alpha too, is src * a / 256 + dst * (255 - a) / 256; opaque pixels keep the target's alpha.
DW_VECTORISE void BlendRow(uint32_t* __restrict d, const uint32_t* __restrict s, int n) {
    for (int i = 0; i < n; ++i) {
        const uint32_t sp = s[i], dp = d[i];
        const uint32_t a = sp >> 24, k = 255 - a;
        const uint32_t r = (((sp >> 16) & 0xff) * a >> 8) + (((dp >> 16) & 0xff) * k >> 8);
        const uint32_t g = (((sp >> 8) & 0xff) * a >> 8) + (((dp >> 8) & 0xff) * k >> 8);
        const uint32_t b = ((sp & 0xff) * a >> 8) + ((dp & 0xff) * k >> 8);
        const uint32_t da = (a * 255 >> 8) + ((dp >> 24) * k >> 8);
        const uint32_t mixed = (da << 24) | (r << 16) | (g << 8) | b;
        d[i] = a == 0 ? dp : a == 0xff ? (sp & 0xffffff) | (dp & 0xff000000) : mixed;
    }
}

// Solid pixels as the blend leaves them: the source's colour, the target's alpha.
DW_VECTORISE void SolidRow(uint32_t* __restrict d, const uint32_t* __restrict s, int n) {
    for (int i = 0; i < n; ++i) d[i] = (s[i] & 0xffffff) | (d[i] & 0xff000000);
}

// x / 255 for x up to 255 * 255, exact, without a division (so the loops become vector code).
inline uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// SDL's general blitter with colour and alpha modulation, blending or not.
template <bool kBlend>
DW_VECTORISE void TintRow(uint32_t* __restrict d, const uint32_t* __restrict s, int n, uint32_t mr, uint32_t mg, uint32_t mb,
                          uint32_t ma) {
    for (int i = 0; i < n; ++i) {
        const uint32_t sp = s[i];
        uint32_t sr = Div255(((sp >> 16) & 0xff) * mr), sg = Div255(((sp >> 8) & 0xff) * mg), sb = Div255((sp & 0xff) * mb);
        const uint32_t sa = Div255((sp >> 24) * ma);
        if constexpr (kBlend) {
            sr = Div255(sr * sa);
            sg = Div255(sg * sa);
            sb = Div255(sb * sa);
            const uint32_t dp = d[i], k = 255 - sa;
            const uint32_t dr = sr + Div255(k * ((dp >> 16) & 0xff)), dg = sg + Div255(k * ((dp >> 8) & 0xff));
            const uint32_t db = sb + Div255(k * (dp & 0xff)), da = sa + Div255(k * (dp >> 24));
            d[i] = (da << 24) | (dr << 16) | (dg << 8) | db;
        } else {
            d[i] = (sa << 24) | (sr << 16) | (sg << 8) | sb;
        }
    }
}

// a + (b - a) * f / 256 for the four channels at once, f in 0..255.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t f) {
    const uint32_t g = 256 - f;
    const uint32_t rb = (((a & 0xff00ffu) * g + (b & 0xff00ffu) * f) >> 8) & 0xff00ffu;
    const uint32_t ag = (((a >> 8) & 0xff00ffu) * g + ((b >> 8) & 0xff00ffu) * f) & 0xff00ff00u;
    return rb | ag;
}

// The columns [*x0, *x1) of a row where lo <= s0 + x * ds < hi might hold, one column wider on each side
// (the caller checks each pixel exactly); false when none.
bool Columns(double s0, double ds, double lo, double hi, int* x0, int* x1) {
    // Written so that a NaN anywhere answers "none".
    if (std::fabs(ds) < 1e-12) return s0 >= lo - 1 && s0 < hi + 1;
    double a = (lo - s0) / ds, b = (hi - s0) / ds;
    if (a > b) std::swap(a, b);
    if (!(b >= double(*x0) - 1 && a <= double(*x1) + 1)) return false;
    // A nearly flat step puts the ends far outside the int range: keep them by the row first.
    a = std::max(a, double(*x0) - 1);
    b = std::min(b, double(*x1) + 1);
    *x0 = std::max(*x0, int(std::floor(a)) - 1);
    *x1 = std::min(*x1, int(std::ceil(b)) + 1);
    return *x1 > *x0;
}

}  // namespace

void SoftBlitMapped(SDL_Surface* dst, const SDL_Rect& clip, const SDL_Rect& bounds, const SDL_Surface* src, const SDL_Rect& part,
                    const BlitMap& m, BlitTint tint, bool nearest) {
    if (!dst || !src || part.w < (nearest ? 1 : 2) || part.h < (nearest ? 1 : 2) || tint.a == 0) return;
    if (part.x < 0 || part.y < 0 || part.x + part.w > src->w || part.y + part.h > src->h) return;
    // Steps beyond this many source pixels per target pixel would not fit the fixed point.
    constexpr double kMaxStep = 4096;
    if (!(std::fabs(m.ux) < kMaxStep && std::fabs(m.vx) < kMaxStep && std::fabs(m.uy) < kMaxStep && std::fabs(m.vy) < kMaxStep))
        return;
    const int cx0 = std::max({clip.x, bounds.x, 0}), cy0 = std::max({clip.y, bounds.y, 0});
    const int cx1 = std::min({clip.x + clip.w, bounds.x + bounds.w, dst->w});
    const int cy1 = std::min({clip.y + clip.h, bounds.y + bounds.h, dst->h});
    if (cx1 <= cx0 || cy1 <= cy0) return;
    // 16.16 steps per target pixel; the sample sits half a pixel up-left of the point (pixel centres).
    constexpr double kOne = 65536.0;
    const auto sux = int32_t(std::lround(m.ux * kOne)), svx = int32_t(std::lround(m.vx * kOne));
    // Filtered, sample positions whose floor lies in [0, w - 2] x [0, h - 2]: all four neighbours inside.
    const uint32_t maxI = uint32_t(nearest ? part.w : part.w - 1), maxJ = uint32_t(nearest ? part.h : part.h - 1);
    const double half = nearest ? 0.0 : 0.5;
    static std::vector<uint32_t> row;
    if (row.size() < size_t(dst->w)) row.resize(size_t(dst->w));
    const bool lockDst = SDL_MUSTLOCK(dst) && SDL_LockSurface(dst) == 0;
    const auto* sp = static_cast<const uint8_t*>(src->pixels);
    const size_t spitch = size_t(src->pitch);
    for (int y = cy0; y < cy1; ++y) {
        const double py = y + 0.5;
        // Sample coordinates at column 0's centre.
        const double s0 = m.ux * 0.5 + m.uy * py + m.u0 - half, t0 = m.vx * 0.5 + m.vy * py + m.v0 - half;
        int x0 = cx0, x1 = cx1;
        if (!Columns(s0, m.ux, 0, double(maxI), &x0, &x1) || !Columns(t0, m.vx, 0, double(maxJ), &x0, &x1)) continue;
        // Fixed point from the first column on; the offset keeps values positive near the edges, so >> floors.
        constexpr int32_t kBias = 4 << 16;
        int32_t su = int32_t(std::lround((s0 + m.ux * x0) * kOne)) + kBias;
        int32_t sv = int32_t(std::lround((t0 + m.vx * x0) * kOne)) + kBias;
        int first = -1, last = -1;
        for (int x = x0; x < x1; ++x, su += sux, sv += svx) {
            const uint32_t i = uint32_t((su >> 16) - 4), j = uint32_t((sv >> 16) - 4);
            if (i >= maxI || j >= maxJ) {
                row[size_t(x)] = 0;
                continue;
            }
            if (first < 0) first = x;
            last = x;
            const auto* p = reinterpret_cast<const uint32_t*>(sp + size_t(part.y + int(j)) * spitch) + part.x + int(i);
            if (nearest) {
                row[size_t(x)] = p[0];
                continue;
            }
            const auto* q = reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(p) + spitch);
            const uint32_t p0 = p[0], p1 = p[1], q0 = q[0], q1 = q[1];
            // Clear all round, or one colour all round (flat art is mostly that): nothing to mix.
            if (((p0 | p1 | q0 | q1) >> 24) == 0) {
                row[size_t(x)] = 0;
                continue;
            }
            if (p0 == p1 && p0 == q0 && p0 == q1) {
                row[size_t(x)] = p0;
                continue;
            }
            const uint32_t fx = uint32_t(su >> 8) & 0xff, fy = uint32_t(sv >> 8) & 0xff;
            row[size_t(x)] = Lerp(Lerp(p0, p1, fx), Lerp(q0, q1, fx), fy);
        }
        if (first < 0) continue;
        auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + size_t(y) * size_t(dst->pitch)) + first;
        const uint32_t* s = row.data() + first;
        const int n = last + 1 - first;
        if (tint.white()) BlendRow(d, s, n);
        else TintRow<true>(d, s, n, tint.r, tint.g, tint.b, tint.a);
    }
    if (lockDst) SDL_UnlockSurface(dst);
}

void FindRowSpans(const SDL_Surface* s, RowSpan* rows) {
    const auto* px = static_cast<const uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(px + size_t(y) * size_t(s->pitch));
        RowSpan& r = rows[y];
        int left = 0, right = s->w;
        while (left < right && (row[left] >> 24) == 0) ++left;
        while (right > left && (row[right - 1] >> 24) == 0) --right;
        r.left = left;
        r.right = right;
        // The longest run of solid pixels.
        r.solidLeft = r.solidRight = left;
        for (int x = left; x < right;) {
            if ((row[x] >> 24) != 0xff) {
                ++x;
                continue;
            }
            int end = x;
            while (end < right && (row[end] >> 24) == 0xff) ++end;
            if (end - x > r.solidRight - r.solidLeft) r.solidLeft = x, r.solidRight = end;
            x = end;
        }
    }
}

void SoftBlit(SDL_Surface* dst, const SDL_Rect& clip, const SDL_Surface* src, int srcX, int srcY, int width, int height, int atX,
              int atY, BlitTint tint, bool blend, const RowSpan* rows) {
    if (!dst || !src || width <= 0 || height <= 0) return;
    // What of the block lies inside the source, the clip and the target.
    width = std::min(width, src->w - srcX);
    height = std::min(height, src->h - srcY);
    const int x0 = std::max({atX, clip.x, 0, atX - srcX}), y0 = std::max({atY, clip.y, 0, atY - srcY});
    const int x1 = std::min({atX + width, clip.x + clip.w, dst->w}), y1 = std::min({atY + height, clip.y + clip.h, dst->h});
    if (x1 <= x0 || y1 <= y0) return;
    const bool lockDst = SDL_MUSTLOCK(dst) && SDL_LockSurface(dst) == 0;
    const int n = x1 - x0;
    for (int y = y0; y < y1; ++y) {
        auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + size_t(y) * size_t(dst->pitch)) + x0;
        const auto* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) +
                                                           size_t(srcY + y - atY) * size_t(src->pitch)) +
                        (srcX + x0 - atX);
        if (rows && blend) {
            // Target columns [x0, x1) read source columns from sx0 on.
            const RowSpan& r = rows[srcY + y - atY];
            const int sx0 = srcX + x0 - atX;
            const int a = std::max(r.left - sx0, 0), b = std::min(r.right - sx0, n);
            if (a >= b) continue;
            int solidA = std::clamp(r.solidLeft - sx0, a, b), solidB = std::clamp(r.solidRight - sx0, a, b);
            if (!tint.white() || solidB - solidA < 16) solidA = solidB = b;
            if (tint.white()) {
                BlendRow(d + a, s + a, solidA - a);
                SolidRow(d + solidA, s + solidA, solidB - solidA);
                BlendRow(d + solidB, s + solidB, b - solidB);
            } else {
                TintRow<true>(d + a, s + a, b - a, tint.r, tint.g, tint.b, tint.a);
            }
        } else if (tint.white()) {
            if (blend) BlendRow(d, s, n);
            else std::memcpy(d, s, size_t(n) * 4);
        } else if (blend) {
            TintRow<true>(d, s, n, tint.r, tint.g, tint.b, tint.a);
        } else {
            TintRow<false>(d, s, n, tint.r, tint.g, tint.b, tint.a);
        }
    }
    if (lockDst) SDL_UnlockSurface(dst);
}

}  // namespace dw

namespace dw {
namespace {

// floor(a / b) and ceil(a / b) for b > 0.
inline int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
inline int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

// Corners in doubled whole pixels (pixel centres then sit on odd coordinates, never on a corner).
struct Corner2 {
    int64_t x, y;
};

// Twice the signed area of (a, b, p): which side of a->b the point p lies on.
inline int64_t Side(Corner2 a, Corner2 b, int64_t px, int64_t py) { return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x); }

// Centres exactly on an edge belong to the triangle it is a top or left edge of (the corners going
// round so that the inside lies on the positive side), as SDL decides, so neighbours never both draw one.
inline bool OwnsEdge(Corner2 a, Corner2 b) { return b.y < a.y || (b.y == a.y && b.x > a.x); }

// Cut towards zero to whole pixels, as SDL's (int) casts do; far-off and broken values stay representable.
inline int64_t Whole(float v) {
    constexpr float kFar = 1 << 24;
    return v > -kFar ? (v < kFar ? int64_t(v) : int64_t(kFar)) : int64_t(-kFar);
}

inline uint32_t Pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 24) | (r << 16) | (g << 8) | b; }

// SDL's general blend of a (straight alpha) source pixel onto ARGB.
inline uint32_t Over(uint32_t sp, uint32_t dp) {
    const uint32_t sa = sp >> 24;
    if (sa == 255) return sp;
    if (sa == 0) return dp;
    const uint32_t k = 255 - sa;
    const uint32_t r = Div255(((sp >> 16) & 0xff) * sa) + Div255(k * ((dp >> 16) & 0xff));
    const uint32_t g = Div255(((sp >> 8) & 0xff) * sa) + Div255(k * ((dp >> 8) & 0xff));
    const uint32_t b = Div255((sp & 0xff) * sa) + Div255(k * (dp & 0xff));
    const uint32_t a = sa + Div255(k * (dp >> 24));
    return Pack(a, r, g, b);
}

void FillTriangle(SDL_Surface* dst, const SDL_Rect& clip, const SDL_Surface* tex, SoftCorner c0, SoftCorner c1, SoftCorner c2,
                  bool blend) {
    // Whole pixels, cut towards zero as SDL cuts them.
    Corner2 p0{Whole(c0.x) * 2, Whole(c0.y) * 2}, p1{Whole(c1.x) * 2, Whole(c1.y) * 2}, p2{Whole(c2.x) * 2, Whole(c2.y) * 2};
    int64_t area = Side(p0, p1, p2.x, p2.y);
    if (area == 0) return;
    if (area < 0) {
        std::swap(p1, p2);
        std::swap(c1, c2);
        area = -area;
    }
    const int64_t minY = std::min({p0.y, p1.y, p2.y}) / 2, maxY = std::max({p0.y, p1.y, p2.y}) / 2;
    const int y0 = int(std::max<int64_t>(minY, clip.y)), y1 = int(std::min<int64_t>(maxY, int64_t(clip.y) + clip.h));
    if (y1 <= y0) return;
    // Edge k faces corner k: its side value, over the area, is that corner's weight.
    const Corner2 ea[3] = {p1, p2, p0}, eb[3] = {p2, p0, p1};
    int64_t stepX[3], thresh[3];
    for (int k = 0; k < 3; ++k) {
        stepX[k] = -(eb[k].y - ea[k].y) * 2;  // one pixel right is two doubled units
        thresh[k] = OwnsEdge(ea[k], eb[k]) ? 0 : 1;
    }
    const bool flat = c0.r == c1.r && c1.r == c2.r && c0.g == c1.g && c1.g == c2.g && c0.b == c1.b && c1.b == c2.b &&
                      c0.a == c1.a && c1.a == c2.a;
    const bool white = flat && c0.r == 255 && c0.g == 255 && c0.b == 255 && c0.a == 255;
    const float inv = 1.0f / float(area);
    const int tw = tex ? tex->w : 0, th = tex ? tex->h : 0;
    // Texture pixels cut to whole ones, as SDL keeps them.
    const float u0 = float(Whole(c0.u)), u1 = float(Whole(c1.u)), u2 = float(Whole(c2.u));
    const float v0 = float(Whole(c0.v)), v1 = float(Whole(c1.v)), v2 = float(Whole(c2.v));
    const auto* tp = tex ? static_cast<const uint8_t*>(tex->pixels) : nullptr;
    const size_t tpitch = tex ? size_t(tex->pitch) : 0;
    for (int y = y0; y < y1; ++y) {
        const int64_t py = int64_t(y) * 2 + 1;
        int64_t lo = std::max<int64_t>(clip.x, 0), hi = int64_t(clip.x) + clip.w - 1;
        int64_t w0at0[3];
        for (int k = 0; k < 3; ++k) {
            // Side value at column 0's centre; then inside where w0at0 + stepX * x >= thresh.
            w0at0[k] = Side(ea[k], eb[k], 1, py);
            const int64_t need = thresh[k] - w0at0[k];
            if (stepX[k] > 0) lo = std::max(lo, CeilDiv(need, stepX[k]));
            else if (stepX[k] < 0) hi = std::min(hi, FloorDiv(-need, -stepX[k]));
            else if (need > 0) hi = lo - 1;
        }
        if (hi < lo) continue;
        auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + size_t(y) * size_t(dst->pitch));
        // Weights of corners 0, 1 and 2 at the span's first pixel, and their steps; every value
        // across the span is then linear in x, stepped in 16.16 fixed point.
        const float b0 = float(w0at0[0] + stepX[0] * lo) * inv, b1 = float(w0at0[1] + stepX[1] * lo) * inv;
        const float b2 = float(w0at0[2] + stepX[2] * lo) * inv;
        const float s0 = float(stepX[0]) * inv, s1 = float(stepX[1]) * inv, s2 = float(stepX[2]) * inv;
        auto fixedAt = [&](float a0, float a1, float a2) { return int64_t(std::llround((b0 * a0 + b1 * a1 + b2 * a2) * 65536.0f)); };
        auto fixedStep = [&](float a0, float a1, float a2) { return int64_t(std::llround((s0 * a0 + s1 * a1 + s2 * a2) * 65536.0f)); };
        const int n = int(hi - lo + 1);
        uint32_t* row = d + lo;
        if (!tp && flat) {
            const uint32_t sp = Pack(c0.a, c0.r, c0.g, c0.b);
            if (!blend || c0.a == 255) std::fill_n(row, n, sp);
            else
                for (int i = 0; i < n; ++i) row[i] = Over(sp, row[i]);
            continue;
        }
        int64_t fr = 0, fg = 0, fb = 0, fa = 0, dr = 0, dg = 0, db = 0, da = 0;
        if (!flat) {
            fr = fixedAt(c0.r, c1.r, c2.r), dr = fixedStep(c0.r, c1.r, c2.r);
            fg = fixedAt(c0.g, c1.g, c2.g), dg = fixedStep(c0.g, c1.g, c2.g);
            fb = fixedAt(c0.b, c1.b, c2.b), db = fixedStep(c0.b, c1.b, c2.b);
            fa = fixedAt(c0.a, c1.a, c2.a), da = fixedStep(c0.a, c1.a, c2.a);
        }
        auto channel = [](int64_t f) { return uint32_t(std::clamp<int64_t>(f >> 16, 0, 255)); };
        if (!tp) {
            for (int i = 0; i < n; ++i, fr += dr, fg += dg, fb += db, fa += da) {
                const uint32_t sp = Pack(channel(fa), channel(fr), channel(fg), channel(fb));
                row[i] = blend ? Over(sp, row[i]) : sp;
            }
            continue;
        }
        int64_t fu = fixedAt(u0, u1, u2), fv = fixedAt(v0, v1, v2);
        const int64_t du = fixedStep(u0, u1, u2), dv = fixedStep(v0, v1, v2);
        for (int i = 0; i < n; ++i, fu += du, fv += dv) {
            const int64_t tx = std::clamp<int64_t>(fu >> 16, 0, tw - 1), ty = std::clamp<int64_t>(fv >> 16, 0, th - 1);
            uint32_t sp = reinterpret_cast<const uint32_t*>(tp + size_t(ty) * tpitch)[tx];
            if (!white) {
                uint32_t r = c0.r, g = c0.g, b = c0.b, a = c0.a;
                if (!flat) {
                    r = channel(fr), g = channel(fg), b = channel(fb), a = channel(fa);
                    fr += dr, fg += dg, fb += db, fa += da;
                }
                sp = Pack(Div255((sp >> 24) * a), Div255(((sp >> 16) & 0xff) * r), Div255(((sp >> 8) & 0xff) * g),
                          Div255((sp & 0xff) * b));
            }
            row[i] = blend ? Over(sp, row[i]) : sp;
        }
    }
}

}  // namespace

void SoftTriangles(SDL_Surface* dst, const SDL_Rect& clip, const SDL_Surface* texture, const SoftCorner* corners,
                   const int* indices, size_t indexCount, bool blend) {
    if (!dst || !corners || !indices) return;
    if (texture && (texture->w <= 0 || texture->h <= 0 || texture->format->BytesPerPixel != 4)) return;
    SDL_Rect c = clip;
    const int x1 = std::min(c.x + c.w, dst->w), y1 = std::min(c.y + c.h, dst->h);
    c.x = std::max(c.x, 0);
    c.y = std::max(c.y, 0);
    c.w = x1 - c.x;
    c.h = y1 - c.y;
    if (c.w <= 0 || c.h <= 0) return;
    const bool lockDst = SDL_MUSTLOCK(dst) && SDL_LockSurface(dst) == 0;
    for (size_t i = 0; i + 2 < indexCount; i += 3)
        FillTriangle(dst, c, texture, corners[indices[i]], corners[indices[i + 1]], corners[indices[i + 2]], blend);
    if (lockDst) SDL_UnlockSurface(dst);
}

}  // namespace dw
