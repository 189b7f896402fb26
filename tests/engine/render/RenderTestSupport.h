#pragma once
// Small builders for render tests: solid-colour sprites, sprite objects, a
// camera, and pixels of an offscreen render of the current frame.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace dw {
inline std::ostream& operator<<(std::ostream& os, const Color32& c) {
    return os << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace dw

namespace dwtest {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

inline SurfacePtr NewSurface(int w, int h) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
}

// The current frame (world, overlays, last GUI pass) at the screen's size.
inline SurfacePtr RenderScreen() {
    SurfacePtr s = NewSurface(dw::Screen::width(), dw::Screen::height());
    dw::FrameRenderer::RenderFrameTo(s.get());
    return s;
}

inline dw::Color32 PixelAt(SDL_Surface* s, int x, int y) {
    dw::Color32 c{0, 0, 0, 0};
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return c;
    const uint32_t v = *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch + size_t(x) * 4);
    SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// A width x height picture of one colour; `right` colours its right half when given.
inline std::shared_ptr<dw::Texture> SolidTexture(dw::Color32 color, int w = 100, int h = 100, const dw::Color32* right = nullptr) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const dw::Color32 c = (right && x >= w / 2) ? *right : color;
            uint8_t* p = &px[(size_t(y) * w + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    return dw::Texture::FromRGBA(w, h, px.data());
}

// 100 x 100 pixels: one world unit at 100 pixels per unit.
inline std::shared_ptr<dw::Sprite> SolidSprite(dw::Color32 color, dw::Vector2 pivot = {0.5f, 0.5f}, const dw::Color32* right = nullptr) {
    auto t = SolidTexture(color, 100, 100, right);
    return dw::Sprite::Create(t, {0, 0, 100, 100}, pivot, 100, "solid");
}

inline dw::SpriteRenderer* SpriteObject(const std::string& name, std::shared_ptr<dw::Sprite> sprite, dw::Vector3 position,
                                        dw::Transform* parent = nullptr) {
    auto* go = dw::GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent, false);
    go->transform()->setPosition(position);
    auto* sr = go->AddComponent<dw::SpriteRenderer>();
    sr->setSprite(std::move(sprite));
    return sr;
}

inline dw::Camera* MainCamera(dw::Vector3 position = {0, 0, -10}, float orthographicSize = 5) {
    auto* go = dw::GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->setPosition(position);
    auto* cam = go->AddComponent<dw::Camera>();
    cam->orthographicSize = orthographicSize;
    cam->backgroundColor = dw::Color::Black();
    return cam;
}

constexpr dw::Color32 kRed{255, 0, 0, 255};
constexpr dw::Color32 kGreen{0, 255, 0, 255};
constexpr dw::Color32 kBlue{0, 0, 255, 255};
constexpr dw::Color32 kYellow{255, 255, 0, 255};

// Close enough for pictures that went through blending and scaling.
inline bool NearWithin(dw::Color32 a, dw::Color32 b, int tolerance) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance;
}
inline bool Near(dw::Color32 a, dw::Color32 b) { return NearWithin(a, b, 8); }

// A colour channel as SDL's colour and alpha mods take it.
inline uint8_t Byte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The raw 32-bit value of a pixel of a 32-bit surface.
inline uint32_t Raw(SDL_Surface* s, int x, int y) {
    return *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch) + size_t(x) * 4);
}

// An opaque background that changes smoothly across the surface, under pictures compared with SDL's.
inline void ShadedBackground(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            auto* p = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch)) + x;
            *p = 0xFF000000u | uint32_t(60 + x / 2) << 16 | uint32_t(40 + y) << 8 | 90u;
        }
}

}  // namespace dwtest
