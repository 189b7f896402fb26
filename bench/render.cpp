// 1,000 sprites at 1280x720 on the software renderer: a whole engine frame
// (offscreen, so every frame draws), the engine's drawing alone, and a plain
// SDL loop copying the same textures to the same places. The goal is the
// engine within 1.2x of the plain loop.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/app/Harness.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720, kSprites = 1000, kTextures = 8;
// 72 pixels per world unit: the 720 rows cover 10 units, which leaves about 17.8 units across the
// 1280 columns. BM_PlainSdl turns world places into pixels with it, so it has to agree with the
// view of the scene's camera.
constexpr float kPixelsPerUnit = kHeight / 10.0f;  // orthographic size 5

struct Placed {
    int texture;
    float x, y;  // world units
};

// Soft-edged discs of a few colours, 64 x 64 pixels, like small props.
std::vector<std::shared_ptr<dw::Texture>> MakeTextures() {
    std::vector<std::shared_ptr<dw::Texture>> out;
    for (int t = 0; t < kTextures; ++t) {
        std::vector<uint8_t> px(64 * 64 * 4);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const float dx = (x - 31.5f) / 32, dy = (y - 31.5f) / 32;
                // Opacity falls with the squared distance from the middle. In a corner dx and dy
                // are both about 0.98, which gives 1 - 1.94, so the clamp to 0 is needed before
                // the value is cast to an unsigned byte.
                const float a = std::max(0.0f, 1 - (dx * dx + dy * dy));
                uint8_t* p = &px[(y * 64 + x) * 4];
                p[0] = uint8_t(40 * t);
                p[1] = uint8_t(255 - 30 * t);
                p[2] = uint8_t(128 + 15 * t);
                p[3] = uint8_t(a * 255);
            }
        out.push_back(dw::Texture::FromRGBA(64, 64, px.data()));
    }
    return out;
}

std::vector<Placed> Layout() {
    // The fixed seed makes each call return the same list, which is how the engine scene and the
    // plain loop come to draw the same sprites in the same places and order.
    std::mt19937 rng(42);
    std::uniform_real_distribution<float> x(-8.5f, 8.5f), y(-4.8f, 4.8f);
    std::uniform_int_distribution<int> t(0, kTextures - 1);
    std::vector<Placed> out;
    for (int i = 0; i < kSprites; ++i) out.push_back({t(rng), x(rng), y(rng)});
    return out;
}

struct Scene {
    explicit Scene(bool offscreen) : h(Options(offscreen)) {
        textures = MakeTextures();
        auto* cam = dw::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->setPosition({0, 0, -10});
        cam->AddComponent<dw::Camera>()->backgroundColor = dw::Color::Black();
        for (const Placed& p : Layout()) {
            auto* go = dw::GameObject::Create("prop");
            go->transform()->setPosition({p.x, p.y, 0});
            // 64 pixels at 100 per unit make a sprite 0.64 units wide, centred on its object by
            // the 0.5 pivot. BM_PlainSdl repeats the 0.64 by hand, so change both together.
            go->AddComponent<dw::SpriteRenderer>()->setSprite(
                dw::Sprite::Create(textures[p.texture], {0, 0, 64, 64}, {0.5f, 0.5f}, 100, "prop"));
        }
        // One frame runs before any timing starts, which keeps first-frame work out of the
        // figures.
        h.Step();
    }
    static dw::EngineOptions Options(bool offscreen) {
        dw::EngineOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.offscreen = offscreen;
        return o;
    }
    // Declared before the textures, so it is built first and destroyed last: the vector lets go of
    // its textures while the harness still exists.
    dw::Harness h;
    std::vector<std::shared_ptr<dw::Texture>> textures;
};

void BM_EngineFrame(benchmark::State& state) {
    Scene scene(true);
    for (auto _ : state) scene.h.Step();
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);

void BM_EngineDrawing(benchmark::State& state) {
    Scene scene(false);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    // No Step in the loop: the scene stands still and only the drawing is timed.
    for (auto _ : state) dw::FrameRenderer::RenderFrameTo(surface);
    SDL_FreeSurface(surface);
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_EngineDrawing)->Unit(benchmark::kMillisecond);

void BM_PlainSdl(benchmark::State& state) {
    const auto textures = MakeTextures();
    const auto layout = Layout();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    std::vector<SDL_Texture*> native;
    for (const auto& t : textures) {
        SDL_Texture* n = SDL_CreateTextureFromSurface(r, t->surface());
        SDL_SetTextureBlendMode(n, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(n, SDL_ScaleModeLinear);
        native.push_back(n);
    }
    const float size = 0.64f * kPixelsPerUnit;
    std::vector<SDL_FRect> dst;
    // SDL places a rectangle by its top left corner with y running down, hence the flipped y and
    // the half size taken off. A sprite at (0, 0) is 46.08 pixels wide and starts at (616.96,
    // 336.96).
    for (const Placed& p : layout)
        dst.push_back({p.x * kPixelsPerUnit + kWidth / 2.0f - size / 2, kHeight / 2.0f - p.y * kPixelsPerUnit - size / 2, size, size});
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (size_t i = 0; i < layout.size(); ++i) SDL_RenderCopyF(r, native[layout[i].texture], nullptr, &dst[i]);
        // SDL may queue draw commands; flushing makes each iteration pay for its own drawing.
        SDL_RenderFlush(r);
    }
    // This also frees the textures in native, and it comes before the surface the renderer draws
    // into is freed.
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_PlainSdl)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
