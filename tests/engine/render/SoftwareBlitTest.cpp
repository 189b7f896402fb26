// Pictures drawn on a software target take the engine's own blit path (copies
// at their drawn size, no blend for opaque pictures, no tint for white). Each
// case draws the same picture through a DrawContext and through SDL's own
// software renderer on an identical background, and the two must agree.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/app/Harness.h"
#include "engine/core/Random.h"
#include "engine/render/DrawContext.h"
#include "engine/render/detail/RenderTarget.h"
#include "engine/render/detail/ScaledPictures.h"

using namespace dw;
using namespace dwtest;

namespace {

constexpr int kW = 160, kH = 120;

// A picture with varied colours; `alpha` gives it soft and clear pixels, else every pixel is opaque.
std::shared_ptr<Texture> Picture(int w, int h, bool alpha, uint32_t seed) {
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    uint32_t s = seed;
    auto next = [&s] {
        s = s * 1664525u + 1013904223u;
        return uint8_t(s >> 24);
    };
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = next();
        px[i + 1] = next();
        px[i + 2] = next();
        const uint8_t a = next();
        px[i + 3] = alpha ? (a < 40 ? 0 : a > 200 ? 255 : a) : 255;
    }
    return Texture::FromRGBA(w, h, px.data());
}

// Every pixel of the background differs, so a blend that reads the wrong pixel shows.
void Background(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            auto* p = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch)) + x;
            *p = 0xFF000000u | uint32_t((x * 7) & 0xFF) << 16 | uint32_t((y * 5) & 0xFF) << 8 | uint32_t((x + y) & 0xFF);
        }
}

// What SDL's software renderer makes of the same call.
void DrawWithSdl(SDL_Surface* out, const Texture& texture, Rect src, Rect dst, Color color, bool flipX, bool flipY, const Rect* clip) {
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(out);
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, texture.surface());
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(t, Byte(color.r), Byte(color.g), Byte(color.b));
    SDL_SetTextureAlphaMod(t, Byte(color.a));
    if (clip) {
        const SDL_Rect c{int(clip->x), int(clip->y), int(clip->width), int(clip->height)};
        SDL_RenderSetClipRect(r, &c);
    }
    if (src.width <= 0) src = {0, 0, float(texture.width()), float(texture.height())};
    const SDL_Rect s{int(src.x), int(src.y), int(src.width), int(src.height)};
    const SDL_FRect d{dst.x, dst.y, dst.width, dst.height};
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(r, t, &s, &d, 0, nullptr, SDL_RendererFlip(flip));
    SDL_RenderFlush(r);
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
}

struct BlitCase {
    const char* name;
    int w, h;  // of the picture
    bool alpha;
    Rect src;  // empty: the whole picture
    Rect dst;
    Color color;
    bool flipX = false, flipY = false;
    bool clipped = false;
    int tolerance = 0;  // per channel
    bool scaled = false;  // goes through a copy at the drawn size
};

std::string NameOf(const ::testing::TestParamInfo<BlitCase>& info) { return info.param.name; }

class SoftwareBlit : public ::testing::TestWithParam<BlitCase> {
protected:
    Harness h{};
};

TEST_P(SoftwareBlit, LooksAsSdlDrawsIt) {
    const BlitCase& c = GetParam();
    auto picture = Picture(c.w, c.h, c.alpha, 12345u + uint32_t(c.w));
    SurfacePtr ours = NewSurface(kW, kH), sdl = NewSurface(kW, kH);
    Background(ours.get());
    Background(sdl.get());
    const Rect clip{20, 15, 90, 70};
    {
        auto target = RenderTarget::ForSurface(ours.get());
        ASSERT_TRUE(target && target->software());
        DrawContext ctx(target.get());
        if (c.clipped) ctx.PushClip(clip);
        ctx.DrawTexture(*picture, c.src, c.dst, c.color, 0, {0, 0}, c.flipX, c.flipY);
        if (c.clipped) ctx.PopClip();
        SDL_RenderFlush(target->renderer());
    }
    DrawWithSdl(sdl.get(), *picture, c.src, c.dst, c.color, c.flipX, c.flipY, c.clipped ? &clip : nullptr);
    EXPECT_EQ(ScaledPictures::count() > 0, c.scaled);
    int worst = 0, wx = -1, wy = -1;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const Color32 a = PixelAt(ours.get(), x, y), b = PixelAt(sdl.get(), x, y);
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
            if (d > worst) worst = d, wx = x, wy = y;
        }
    EXPECT_LE(worst, c.tolerance) << "at (" << wx << ", " << wy << "): " << PixelAt(ours.get(), wx, wy) << " against SDL's "
                                  << PixelAt(sdl.get(), wx, wy);
    ScaledPictures::Clear();
}

const Color kWhite{1, 1, 1, 1};
const Color kTint{1, 0.6f, 0.3f, 1};
const Color kFaded{1, 1, 1, 0.5f};
const Color kTintFaded{0.5f, 0.8f, 1, 0.7f};

INSTANTIATE_TEST_SUITE_P(
    Cases, SoftwareBlit,
    ::testing::Values(
        BlitCase{"OpaqueAtItsSize", 40, 30, false, {}, {10, 12, 40, 30}, kWhite},
        BlitCase{"SoftEdgesAtItsSize", 40, 30, true, {}, {10, 12, 40, 30}, kWhite},
        BlitCase{"Tinted", 40, 30, true, {}, {10, 12, 40, 30}, kTint},
        BlitCase{"TintedOpaque", 40, 30, false, {}, {10, 12, 40, 30}, kTint},
        BlitCase{"HalfFaded", 40, 30, true, {}, {10, 12, 40, 30}, kFaded},
        BlitCase{"TintedAndFaded", 40, 30, false, {}, {10, 12, 40, 30}, kTintFaded},
        BlitCase{"PartOfAnAtlas", 64, 64, true, {8, 16, 24, 20}, {50, 40, 24, 20}, kWhite},
        BlitCase{"HalfOffTheTarget", 40, 30, true, {}, {-15, 100, 40, 30}, kWhite},
        BlitCase{"InsideAClip", 40, 30, true, {}, {5, 5, 40, 30}, kTint, false, false, true},
        BlitCase{"ShrunkOpaque", 120, 90, false, {}, {10, 10, 50, 37}, kWhite, false, false, false, 0, true},
        BlitCase{"ShrunkSoft", 120, 90, true, {}, {10, 10, 50, 37}, kWhite, false, false, false, 0, true},
        BlitCase{"GrownTinted", 20, 16, true, {}, {30, 20, 75, 61}, kTint, false, false, false, 0, true},
        BlitCase{"MirroredSideways", 40, 30, true, {}, {10, 12, 40, 30}, kWhite, true, false, false, 0, true},
        BlitCase{"MirroredUpsideDown", 40, 30, true, {}, {10, 12, 40, 30}, kFaded, false, true, false, 0, true},
        BlitCase{"FractionalPlace", 40, 30, true, {}, {10.6f, 12.4f, 33.5f, 25.2f}, kWhite, false, false, false, 0, true}),
    NameOf);

// A picture drawn at another size is stretched once and then reused; copies nobody draws any more are let go.
TEST(ScaledPictureCache, ReusesThenLetsGo) {
    Harness h{};
    auto picture = Picture(64, 64, true, 7);
    SurfacePtr out = NewSurface(kW, kH);
    auto target = RenderTarget::ForSurface(out.get());
    DrawContext ctx(target.get());
    for (int frame = 0; frame < 3; ++frame) {
        ctx.DrawTexture(*picture, {}, {0, 0, 32, 32}, kWhite);
        ScaledPictures::EndFrame();
    }
    EXPECT_EQ(ScaledPictures::count(), 1u);
    EXPECT_EQ(ScaledPictures::bytes(), size_t(32 * 32 * 4) + 32 * sizeof(RowSpan));  // pixels and row spans
    ctx.DrawTexture(*picture, {}, {0, 0, 40, 40}, kWhite);
    EXPECT_EQ(ScaledPictures::count(), 2u);
    for (uint32_t i = 0; i <= ScaledPictures::kKeepFrames + 1; ++i) ScaledPictures::EndFrame();
    EXPECT_EQ(ScaledPictures::count(), 0u);
    EXPECT_EQ(ScaledPictures::bytes(), 0u);
    ctx.DrawTexture(*picture, {}, {0, 0, 32, 32}, kWhite);
    EXPECT_EQ(ScaledPictures::count(), 1u);
    picture.reset();  // the picture's copies go with it
    EXPECT_EQ(ScaledPictures::count(), 0u);
}

}  // namespace
