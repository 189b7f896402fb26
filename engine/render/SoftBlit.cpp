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
    if (std::fabs(ds) < 1e-12) {
        if (s0 < lo - 1 || s0 >= hi + 1) return false;
        return true;
    }
    double a = (lo - s0) / ds, b = (hi - s0) / ds;
    if (a > b) std::swap(a, b);
    if (b < double(*x0) - 1 || a > double(*x1) + 1) return false;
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
            const uint32_t fx = uint32_t(su >> 8) & 0xff, fy = uint32_t(sv >> 8) & 0xff;
            row[size_t(x)] = Lerp(Lerp(p[0], p[1], fx), Lerp(q[0], q[1], fx), fy);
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

void SoftBlit(SDL_Surface* dst, const SDL_Rect& clip, const SDL_Surface* src, int srcX, int srcY, int width, int height, int atX,
              int atY, BlitTint tint, bool blend) {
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
        if (tint.white()) {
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
