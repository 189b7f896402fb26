#include "engine/render/detail/SoftBlit.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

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

}  // namespace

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
