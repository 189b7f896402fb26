// Triangles on a software target are filled by the engine's own rasteriser
// instead of SDL's. Each case fills the same triangles through a DrawContext
// and through SDL's software renderer on the same background: they must agree
// (within a rounding step, but for a stray pixel or two), seams
// between neighbours must be closed without double blending, and nothing is
// drawn outside the clip or read outside the texture.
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
#include "engine/render/Material.h"
#include "engine/render/detail/RenderTarget.h"
#include "engine/render/detail/SoftBlit.h"

using namespace dw;
using namespace dwtest;

namespace {

constexpr int kW = 160, kH = 120;

std::shared_ptr<Texture> Stripes(int w, int h, bool alpha) {
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = uint8_t(40 + 200 * x / std::max(1, w - 1));
            p[1] = uint8_t(((x / 3 + y / 3) % 2) ? 220 : 90);
            p[2] = uint8_t(30 + 200 * y / std::max(1, h - 1));
            p[3] = alpha ? uint8_t(((x + y) % 4) * 80) : 255;
        }
    return Texture::FromRGBA(w, h, px.data());
}

int Diff(uint32_t a, uint32_t b) {
    int d = 0;
    for (int s = 0; s < 32; s += 8) d = std::max(d, std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)));
    return d;
}

struct TriCase {
    const char* name;
    std::vector<Vertex2D> vertices;
    std::vector<int> indices;
    bool textured = false;
    bool alphaTexture = false;
    BlendMode blend = BlendMode::Alpha;
    bool clipped = false;
    // Handed to SDL in one call, which copies an upright rectangle split in two as a picture (or a fill).
    bool together = false;
    int texW = 24, texH = 16;
    // Pixels that may take the neighbouring texel, in percent: SDL interpolates texture coordinates
    // in integers, which can round the other way where a pixel falls on a texel boundary.
    int slackPercent = 0;
};

std::string NameOf(const ::testing::TestParamInfo<TriCase>& info) { return info.param.name; }

void DrawWithSdl(SDL_Surface* out, const Texture* texture, const TriCase& c, const Rect* clip) {
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(out);
    SDL_Texture* t = texture ? SDL_CreateTextureFromSurface(r, texture->surface()) : nullptr;
    const SDL_BlendMode mode = c.blend == BlendMode::Opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (t) SDL_SetTextureBlendMode(t, mode);
    if (t) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);  // as the engine uploads its pictures
    SDL_SetRenderDrawBlendMode(r, mode);
    if (clip) {
        const SDL_Rect cr{int(clip->x), int(clip->y), int(clip->width), int(clip->height)};
        SDL_RenderSetClipRect(r, &cr);
    }
    std::vector<SDL_Vertex> v;
    for (const Vertex2D& s : c.vertices)
        v.push_back({{s.position.x, s.position.y}, {Byte(s.color.r), Byte(s.color.g), Byte(s.color.b), Byte(s.color.a)}, {s.uv.x, s.uv.y}});
    // One call per triangle, unless asked, so that SDL does not take a pair for a rectangle.
    if (c.together) SDL_RenderGeometry(r, t, v.data(), int(v.size()), c.indices.data(), int(c.indices.size()));
    else
        for (size_t i = 0; i + 2 < c.indices.size(); i += 3) SDL_RenderGeometry(r, t, v.data(), int(v.size()), &c.indices[i], 3);
    SDL_RenderFlush(r);
    if (t) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
}

class SoftTriangleFill : public ::testing::TestWithParam<TriCase> {
protected:
    Harness h{};
};

TEST_P(SoftTriangleFill, LooksAsSdlFillsIt) {
    const TriCase& c = GetParam();
    auto texture = c.textured ? Stripes(c.texW, c.texH, c.alphaTexture) : nullptr;
    SurfacePtr before = NewSurface(kW, kH), ours = NewSurface(kW, kH), sdl = NewSurface(kW, kH);
    ShadedBackground(before.get());
    ShadedBackground(ours.get());
    ShadedBackground(sdl.get());
    const Rect clip{20, 15, 90, 70};
    {
        auto target = RenderTarget::ForSurface(ours.get());
        DrawContext ctx(target.get());
        ctx.setBlend(c.blend);
        if (c.clipped) ctx.PushClip(clip);
        ctx.DrawGeometry(texture.get(), c.vertices, c.indices);
        if (c.clipped) ctx.PopClip();
        SDL_RenderFlush(target->renderer());
    }
    DrawWithSdl(sdl.get(), texture.get(), c, c.clipped ? &clip : nullptr);
    int changed = 0, far = 0, worst = 0, wx = -1, wy = -1;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const uint32_t a = Raw(ours.get(), x, y), b = Raw(sdl.get(), x, y);
            changed += Raw(before.get(), x, y) != b;
            const int d = Diff(a, b);
            far += d > 2;
            if (d > worst) worst = d, wx = x, wy = y;
            if (c.clipped) {
                const bool inside = x >= clip.x && x < clip.x + clip.width && y >= clip.y && y < clip.y + clip.height;
                if (!inside) {
                    EXPECT_EQ(a, Raw(before.get(), x, y)) << "drawn outside the clip at (" << x << ", " << y << ")";
                }
            }
        }
    ASSERT_GT(changed, 0) << "SDL drew nothing: the case tests nothing";
    EXPECT_LE(far, std::max(2, changed * c.slackPercent / 100)) << "worst at (" << wx << ", " << wy << "): " << PixelAt(ours.get(), wx, wy)
                                               << " against SDL's " << PixelAt(sdl.get(), wx, wy) << "; " << changed
                                               << " pixels drawn";
}

Vertex2D V(float x, float y, Color c = {1, 1, 1, 1}, float u = 0, float v = 0) { return {{x, y}, c, {u, v}}; }

const Color kRed{0.9f, 0.2f, 0.1f, 1}, kGreen{0.1f, 0.8f, 0.3f, 1}, kBlue{0.2f, 0.3f, 0.9f, 1};
const Color kSeeThrough{0.9f, 0.8f, 0.1f, 0.5f};

INSTANTIATE_TEST_SUITE_P(
    Cases, SoftTriangleFill,
    ::testing::Values(
        TriCase{"FlatColour", {V(20, 10, kRed), V(140, 30, kRed), V(60, 110, kRed)}, {0, 1, 2}},
        TriCase{"OtherWayRound", {V(20, 10, kRed), V(60, 110, kRed), V(140, 30, kRed)}, {0, 1, 2}},
        TriCase{"ShadedCorners", {V(20.7f, 10.2f, kRed), V(140.4f, 30.9f, kGreen), V(60.1f, 110.5f, kBlue)}, {0, 1, 2}},
        TriCase{"SeeThrough", {V(20, 10, kSeeThrough), V(140, 30, kSeeThrough), V(60, 110, kSeeThrough)}, {0, 1, 2}},
        TriCase{"SlopedStrip",
                {V(10, 40, kGreen), V(10, 100, kBlue), V(60, 25, kGreen), V(60, 100, kBlue), V(150, 55, kGreen), V(150, 100, kBlue)},
                {0, 2, 3, 0, 3, 1, 2, 4, 5, 2, 5, 3}},
        TriCase{"Textured",
                {V(15, 20, {1, 1, 1, 1}, 0, 0), V(145, 35, {1, 1, 1, 1}, 1, 0), V(30, 105, {1, 1, 1, 1}, 0, 1)},
                {0, 1, 2}, true},
        TriCase{"TexturedBand",
                {V(10, 30, {1, 1, 1, 1}, 0, 0), V(80, 45, {1, 1, 1, 1}, 1, 0), V(80, 90, {1, 1, 1, 1}, 1, 1),
                 V(10, 75, {1, 1, 1, 1}, 0, 1)},
                {0, 1, 2, 0, 2, 3}, true, true},
        TriCase{"TexturedAndTinted",
                {V(15, 20, kRed, 0, 0), V(145, 35, kGreen, 1, 0), V(30, 105, kSeeThrough, 0, 1)}, {0, 1, 2}, true, true},
        TriCase{"Opaque", {V(20, 10, kSeeThrough), V(140, 30, kRed), V(60, 110, kBlue)}, {0, 1, 2}, false, false, BlendMode::Opaque},
        TriCase{"OffEveryEdge", {V(-40, -30, kRed), V(220, 20, kGreen), V(70, 190, kBlue)}, {0, 1, 2}},
        TriCase{"AcrossEveryClipEdge", {V(-40, -30, kRed), V(220, 20, kGreen), V(70, 190, kBlue)}, {0, 1, 2}, false, false,
                BlendMode::Alpha, true},
        // A strip with flat pieces, as the ground is built: the upright ones SDL copies whole.
        TriCase{"UprightPiecesTextured",
                {V(10.4f, 30.2f, {1, 1, 1, 1}, 0.1f, 0), V(10.4f, 90.6f, {1, 1, 1, 1}, 0.1f, 1), V(70.8f, 30.2f, {1, 1, 1, 1}, 0.7f, 0),
                 V(70.8f, 90.6f, {1, 1, 1, 1}, 0.7f, 1), V(150, 50, {1, 1, 1, 1}, 1, 0), V(150, 90.6f, {1, 1, 1, 1}, 1, 1)},
                {0, 2, 3, 0, 3, 1, 2, 4, 5, 2, 5, 3}, true, true, BlendMode::Alpha, false, true},
        TriCase{"UprightPiecesShaded",
                {V(10, 30, kGreen), V(10, 90, kBlue), V(70, 30, kGreen), V(70, 90, kBlue), V(150, 50, kGreen), V(150, 90, kBlue)},
                {0, 2, 3, 0, 3, 1, 2, 4, 5, 2, 5, 3}, false, false, BlendMode::Alpha, false, true},
        // Finer than the pixels it lands on, at fractional texture coordinates: every pixel's texel counts.
        TriCase{"ShrunkTextureSloped",
                {V(10.3f, 30.7f, {1, 1, 1, 1}, 0.137f, 0), V(90.6f, 52.2f, {1, 1, 1, 1}, 0.613f, 0), V(90.6f, 100.1f, {1, 1, 1, 1}, 0.613f, 1),
                 V(10.3f, 80.4f, {1, 1, 1, 1}, 0.137f, 1), V(150.2f, 40.5f, {1, 1, 1, 1}, 0.991f, 0), V(150.2f, 95.5f, {1, 1, 1, 1}, 0.991f, 1)},
                {0, 1, 2, 0, 2, 3, 1, 4, 5, 1, 5, 2}, true, false, BlendMode::Alpha, false, false, 301, 77, 10}),
    NameOf);

// Neighbours sharing an edge cover each pixel once: a see-through fan drawn over a plain
// background comes out one even colour, with no gaps and no doubly blended seams.
TEST(SoftTriangleSeams, NeighboursCoverEachPixelOnce) {
    Harness h{};
    SurfacePtr out = NewSurface(kW, kH);
    SDL_FillRect(out.get(), nullptr, 0xFF000000u);
    std::vector<Vertex2D> v{V(80, 60, kSeeThrough)};
    std::vector<int> idx;
    constexpr int kSpokes = 13;
    for (int i = 0; i <= kSpokes; ++i) {
        const float a = 6.2831853f * float(i) / kSpokes;
        v.push_back(V(80 + 55 * std::cos(a), 60 + 50 * std::sin(a), kSeeThrough));
        if (i > 0) idx.insert(idx.end(), {0, i, i + 1});
    }
    auto target = RenderTarget::ForSurface(out.get());
    DrawContext ctx(target.get());
    ctx.DrawGeometry(nullptr, v, idx);
    const uint32_t once = Raw(out.get(), 80, 60);
    ASSERT_NE(once, 0xFF000000u);
    for (int y = 20; y < 100; ++y)
        for (int x = 45; x < 115; ++x)
            if (std::hypot(x + 0.5f - 80, y + 0.5f - 60) < 40) {
                ASSERT_EQ(Raw(out.get(), x, y), once) << "at (" << x << ", " << y << ")";
            }
}

// Texture coordinates beyond 0..1 (and broken ones) stay on the texture's own pixels.
TEST(SoftTriangleSeams, TextureCoordinatesStayOnTheTexture) {
    Harness h{};
    SurfacePtr out = NewSurface(kW, kH);
    auto texture = Stripes(8, 8, false);
    for (const float far : {1.5f, -3.0f, 1e9f, NAN}) {
        SDL_FillRect(out.get(), nullptr, 0xFF000000u);
        const SoftCorner c[3] = {{10, 10, 0, 0, 255, 255, 255, 255},
                                 {150, 20, far * 8, 0, 255, 255, 255, 255},
                                 {40, 110, 0, far * 8, 255, 255, 255, 255}};
        const int idx[3] = {0, 1, 2};
        SoftTriangles(out.get(), {0, 0, kW, kH}, texture->surface(), c, idx, 3, false);
        // Every pixel drawn is one of the texture's.
        std::vector<uint32_t> texels;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) texels.push_back(Raw(texture->surface(), x, y));
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const uint32_t p = Raw(out.get(), x, y);
                if (p != 0xFF000000u) {
                    ASSERT_NE(std::find(texels.begin(), texels.end(), p), texels.end()) << "at (" << x << ", " << y << ")";
                }
            }
    }
}

}  // namespace
