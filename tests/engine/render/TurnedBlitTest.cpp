// Turned pictures on a software target take the engine's own blit (inverse-mapped,
// bilinear, blended in 8-bit fixed point) instead of SDL's rotate-then-blit. Each
// case draws through a DrawContext and through SDL's software renderer on the
// same background: the two must agree within a small tolerance, clip alike at
// every edge of the target and of a clip rectangle, and never show a pixel from
// outside the part of the picture drawn.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/app/Harness.h"
#include "engine/render/DrawContext.h"
#include "engine/render/detail/RenderTarget.h"
#include "engine/render/detail/ScaledPictures.h"
#include "engine/render/detail/SoftBlit.h"

using namespace dw;
using namespace dwtest;

namespace {

constexpr int kW = 160, kH = 120;
constexpr uint32_t kMagenta = 0xFFFF00FFu;

// Smooth colours (a turned, filtered picture of noise would differ everywhere by the filter alone);
// `alpha` adds a soft round edge. With `frame`, the picture sits inside a magenta border that is never drawn.
std::shared_ptr<Texture> Picture(int w, int h, bool alpha, int frame = 0) {
    const int fw = w + 2 * frame, fh = h + 2 * frame;
    std::vector<uint8_t> px(size_t(fw) * size_t(fh) * 4);
    for (int y = 0; y < fh; ++y)
        for (int x = 0; x < fw; ++x) {
            uint8_t* p = &px[(size_t(y) * size_t(fw) + size_t(x)) * 4];
            const int ix = x - frame, iy = y - frame;
            if (ix < 0 || iy < 0 || ix >= w || iy >= h) {
                p[0] = 255, p[1] = 0, p[2] = 255, p[3] = 255;
                continue;
            }
            p[0] = uint8_t(40 + 200 * ix / std::max(1, w - 1));
            p[1] = uint8_t(100 + 130 * iy / std::max(1, h - 1));
            p[2] = uint8_t(((ix / 6 + iy / 6) % 2) ? 200 : 60);
            const float dx = (ix + 0.5f) / w - 0.5f, dy = (iy + 0.5f) / h - 0.5f;
            const float r = std::sqrt(dx * dx + dy * dy);
            p[3] = alpha ? uint8_t(std::clamp((0.5f - r) * 8.0f, 0.0f, 1.0f) * 255.0f) : 255;
        }
    return Texture::FromRGBA(fw, fh, px.data());
}

struct TurnCase {
    const char* name;
    int w, h;   // of the picture
    bool alpha;
    Rect src;   // empty: the whole picture (inside its frame, when it has one)
    Rect dst;
    float angle;
    Vector2 pivot;  // pixels from dst's top-left
    Color color{1, 1, 1, 1};
    bool flipX = false, flipY = false;
    bool clipped = false;
    int frame = 0;  // a magenta border around the part drawn
};

void DrawWithSdl(SDL_Surface* out, const Texture& texture, const TurnCase& c, const Rect& src, const Rect* clip) {
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(out);
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, texture.surface());
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(t, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b));
    SDL_SetTextureAlphaMod(t, Byte(c.color.a));
    if (clip) {
        const SDL_Rect cr{int(clip->x), int(clip->y), int(clip->width), int(clip->height)};
        SDL_RenderSetClipRect(r, &cr);
    }
    const SDL_Rect s{int(src.x), int(src.y), int(src.width), int(src.height)};
    const SDL_FRect d{c.dst.x, c.dst.y, c.dst.width, c.dst.height};
    const SDL_FPoint p{c.pivot.x, c.pivot.y};
    const int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(r, t, &s, &d, c.angle, &p, SDL_RendererFlip(flip));
    SDL_RenderFlush(r);
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
}

std::string NameOf(const ::testing::TestParamInfo<TurnCase>& info) { return info.param.name; }

class TurnedBlit : public ::testing::TestWithParam<TurnCase> {
protected:
    Harness h{};
};

int Diff(uint32_t a, uint32_t b) {
    int d = 0;
    for (int s = 0; s < 24; s += 8) d = std::max(d, std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)));
    return d;
}

// Magenta-ish: far more red and blue than green, which neither picture nor background has.
bool Magentaish(uint32_t p) {
    const int r = int((p >> 16) & 0xFF), g = int((p >> 8) & 0xFF), b = int(p & 0xFF);
    return r > g + 120 && b > g + 120;
}

TEST_P(TurnedBlit, LooksAsSdlTurnsIt) {
    const TurnCase& c = GetParam();
    auto picture = Picture(c.w, c.h, c.alpha, c.frame);
    Rect src = c.src;
    if (src.width <= 0) src = {float(c.frame), float(c.frame), float(c.w), float(c.h)};
    SurfacePtr before = NewSurface(kW, kH), ours = NewSurface(kW, kH), sdl = NewSurface(kW, kH);
    ShadedBackground(before.get());
    ShadedBackground(ours.get());
    ShadedBackground(sdl.get());
    const Rect clip{20, 15, 90, 70};
    {
        auto target = RenderTarget::ForSurface(ours.get());
        ASSERT_TRUE(target && target->software());
        DrawContext ctx(target.get());
        if (c.clipped) ctx.PushClip(clip);
        ctx.DrawTexture(*picture, src, c.dst, c.color, c.angle, c.pivot, c.flipX, c.flipY);
        if (c.clipped) ctx.PopClip();
        SDL_RenderFlush(target->renderer());
    }
    DrawWithSdl(sdl.get(), *picture, c, src, c.clipped ? &clip : nullptr);
    // The same filter in the same fixed point: off by a rounding step at most, but for a stray pixel
    // on the outline that may fall on either side.
    int changed = 0, far = 0, worst = 0, wx = -1, wy = -1;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const uint32_t a = Raw(ours.get(), x, y), b = Raw(sdl.get(), x, y);
            changed += Raw(before.get(), x, y) != b;
            const int d = Diff(a, b);
            far += d > 2;
            if (d > worst) worst = d, wx = x, wy = y;
            EXPECT_FALSE(Magentaish(a) && !Magentaish(b)) << "a pixel from outside the part at (" << x << ", " << y << ")";
            if (c.clipped) {
                const bool inside = x >= clip.x && x < clip.x + clip.width && y >= clip.y && y < clip.y + clip.height;
                if (!inside) {
                    EXPECT_EQ(a, Raw(before.get(), x, y)) << "drawn outside the clip at (" << x << ", " << y << ")";
                }
            }
        }
    ASSERT_GT(changed, 0) << "SDL drew nothing: the case tests nothing";
    // Half a pixel out of place would differ along the whole outline and across every stripe.
    EXPECT_LE(far, 2) << "worst at (" << wx << ", " << wy << "): " << PixelAt(ours.get(), wx, wy)
                                              << " against SDL's " << PixelAt(sdl.get(), wx, wy) << "; " << changed
                                              << " pixels drawn";
    ScaledPictures::Clear();
}

const Color kTint{1, 0.6f, 0.3f, 0.8f};

INSTANTIATE_TEST_SUITE_P(
    Cases, TurnedBlit,
    ::testing::Values(
        TurnCase{"OpaqueAtItsSize", 40, 30, false, {}, {50, 40, 40, 30}, 30, {20, 15}},
        TurnCase{"SoftAtItsSize", 40, 30, true, {}, {50, 40, 40, 30}, -75, {20, 15}},
        TurnCase{"NearlyUpsideDown", 40, 30, false, {}, {50, 40, 40, 30}, 170, {20, 15}},
        TurnCase{"QuarterTurn", 40, 30, false, {}, {50, 40, 40, 30}, 90, {20, 15}},
        TurnCase{"AboutACorner", 40, 30, false, {}, {60, 50, 40, 30}, 40, {0, 0}},
        TurnCase{"Shrunk", 120, 90, false, {}, {45, 35, 50, 37}, 25, {25, 18.5f}},
        TurnCase{"Grown", 20, 16, true, {}, {40, 30, 75, 61}, -20, {37.5f, 30.5f}},
        TurnCase{"FractionalPlace", 40, 30, false, {}, {50.6f, 40.3f, 33.5f, 25.2f}, 15, {16.7f, 12.6f}},
        TurnCase{"Tinted", 40, 30, true, {}, {50, 40, 40, 30}, 30, {20, 15}, kTint},
        TurnCase{"MirroredSideways", 40, 30, false, {}, {50, 40, 40, 30}, 30, {20, 15}, {1, 1, 1, 1}, true},
        TurnCase{"MirroredUpsideDown", 40, 30, false, {}, {50, 40, 40, 30}, 30, {10, 5}, {1, 1, 1, 1}, false, true},
        TurnCase{"OffTheLeft", 40, 30, false, {}, {-20, 40, 40, 30}, 30, {20, 15}},
        TurnCase{"OffTheRight", 40, 30, false, {}, {140, 40, 40, 30}, 30, {20, 15}},
        TurnCase{"OffTheTop", 40, 30, false, {}, {60, -18, 40, 30}, 30, {20, 15}},
        TurnCase{"OffTheBottom", 40, 30, false, {}, {60, 105, 40, 30}, 30, {20, 15}},
        TurnCase{"AcrossEveryClipEdge", 100, 80, false, {}, {15, 10, 130, 100}, 12, {65, 50}, {1, 1, 1, 1}, false, false, true},
        TurnCase{"PartOfAnAtlas", 40, 30, false, {}, {50, 40, 40, 30}, 35, {20, 15}, {1, 1, 1, 1}, false, false, false, 3},
        TurnCase{"PartOfAnAtlasShrunk", 80, 60, true, {}, {50, 40, 40, 30}, -50, {20, 15}, {1, 1, 1, 1}, false, false, false, 3}),
    NameOf);

// The blit itself: a map straight into the source (no turn) reproduces the picture's pixels exactly,
// and no map, however far it points outside the part, reads past it.
TEST(SoftBlitMapped, IdentityCopiesAndStaysInsideThePart) {
    Harness h{};
    auto picture = Picture(20, 10, false, 2);
    SurfacePtr out = NewSurface(40, 30);
    SDL_FillRect(out.get(), nullptr, 0xFF000000u);
    const SDL_Rect part{2, 2, 20, 10}, all{0, 0, 40, 30};
    // Target pixel (x, y) samples part pixel (x - 5, y - 7) at its centre.
    BlitMap m;
    m.u0 = -5;
    m.v0 = -7;
    SoftBlitMapped(out.get(), all, all, picture->surface(), part, m, BlitTint{});
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const int u = x - 5, v = y - 7;
            // The last column and row have no right or lower neighbour: not drawn, as SDL does not draw them.
            const bool drawn = u >= 0 && v >= 0 && u < 19 && v < 9;
            const uint32_t want = drawn ? Raw(picture->surface(), u + 2, v + 2) : 0xFF000000u;
            ASSERT_EQ(Raw(out.get(), x, y), want) << "at (" << x << ", " << y << ")";
        }
    // Steep, far-off and degenerate maps draw nothing from outside the part.
    const BlitMap odd[] = {{7.5, 3.1, -40, -2.2, 9.4, 3}, {0, 0, 19.2, 0, 0, 9.2}, {-0.01, 1e-9, 10, 1e-9, 0.02, 4},
                           {1e6, 0, 0, 0, 1, 0},          {0.5, 0.5, -1e5, 0.5, -0.5, 1e5},
                           {1, 0, std::nan(""), 0, 1, 0},  {1e-13, 0, 3, 0, 1, std::nan("")}};
    for (const BlitMap& mm : odd) {
        SDL_FillRect(out.get(), nullptr, 0xFF000000u);
        SoftBlitMapped(out.get(), all, all, picture->surface(), part, mm, BlitTint{});
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) ASSERT_FALSE(Magentaish(Raw(out.get(), x, y))) << "at (" << x << ", " << y << ")";
    }
}

}  // namespace
