#include "engine/render/detail/RenderTarget.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace dw {
namespace {
int gNextTargetId = 1;
// Never destroyed: textures held in statics ask it while the program exits.
std::vector<int>& LiveIds() {
    static auto* ids = new std::vector<int>();
    return *ids;
}
}  // namespace

void RenderTarget::Register() {
    id_ = gNextTargetId++;
    LiveIds().push_back(id_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

std::unique_ptr<RenderTarget> RenderTarget::ForSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    std::unique_ptr<RenderTarget> t(new RenderTarget());
    t->surface_ = surface;
    t->renderer_ = SDL_CreateSoftwareRenderer(surface);
    if (!t->renderer_) {
        Log::Error(std::string("render: cannot draw into a surface: ") + SDL_GetError());
        return nullptr;
    }
    t->Register();
    return t;
}

std::unique_ptr<RenderTarget> RenderTarget::Offscreen(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        Log::Error(std::string("render: cannot make a ") + std::to_string(width) + "x" + std::to_string(height) +
                   " offscreen surface: " + SDL_GetError());
        return nullptr;
    }
    auto t = ForSurface(s);
    if (!t) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    t->ownsSurface_ = true;
    return t;
}

namespace {
// An "accelerated" renderer over a software OpenGL (Mesa's llvmpipe on a machine
// without a GPU) only adds a copy through a GL texture and busy rasteriser threads;
// SDL's own software renderer then draws straight into the window.
bool RunsOnSoftwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::string(info.name).rfind("opengl", 0) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto glGetString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* name = glGetString ? glGetString(kGlRenderer) : nullptr;
    if (!name) return false;
    const std::string n(reinterpret_cast<const char*>(name));
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (n.find(soft) != std::string::npos) return true;
    return false;
}
// Linux with no DRM device has no GPU to draw with: an OpenGL context could only be
// a software one, and making one just to find that out costs most of the start-up
// (loading the software rasteriser) and tens of megabytes that stay mapped.
bool NoGpuDevice() {
#if defined(__linux__)
    std::error_code ec;
    return !std::filesystem::exists("/dev/dri", ec);
#else
    return false;
#endif
}
}  // namespace

std::unique_ptr<RenderTarget> RenderTarget::ForWindow(SDL_Window* window) {
    std::unique_ptr<RenderTarget> t(new RenderTarget());
    const bool probe = SDL_GetHint(SDL_HINT_RENDER_DRIVER) || !NoGpuDevice();
    if (!probe) Log::Info("window: no GPU device; drawing in software straight into the window");
    if (probe) t->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (probe && !t->renderer_) t->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (t->renderer_ && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && RunsOnSoftwareGl(t->renderer_)) {
        SDL_DestroyRenderer(t->renderer_);
        t->renderer_ = nullptr;
        Log::Info("window: no GPU (OpenGL is drawn in software); drawing in software straight into the window");
    }
    if (!t->renderer_) {
        // The window's own pixels, not a texture of them shown through OpenGL.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        t->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!t->renderer_) {
        Log::Error(std::string("window: no renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    t->window_ = window;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(t->renderer_, &info) == 0) {
        t->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        // SDL's software renderer can claim vsync, yet its present never waits for the display.
        t->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && !t->software_;
        Log::Info(std::string("window: drawing with the ") + (info.name ? info.name : "?") + " renderer" +
                  ((info.flags & SDL_RENDERER_ACCELERATED) ? " (accelerated)" : " (software)"));
    }
    t->Register();
    return t;
}

RenderTarget::~RenderTarget() {
    auto& ids = LiveIds();
    ids.erase(std::remove(ids.begin(), ids.end(), id_), ids.end());
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (ownsSurface_ && surface_) SDL_FreeSurface(surface_);
}

int RenderTarget::width() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 && surface_) w = surface_->w;
    return w;
}

int RenderTarget::height() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 && surface_) h = surface_->h;
    return h;
}

SDL_Surface* RenderTarget::pixels() const {
    if (!software_) return nullptr;
    if (surface_) return surface_;
    SDL_Surface* s = window_ ? SDL_GetWindowSurface(window_) : nullptr;
    // 32-bit pixels with red, green, blue where the blitter puts them (the alpha byte may be unused).
    const bool fits = s && (s->format->format == SDL_PIXELFORMAT_ARGB8888 || s->format->format == SDL_PIXELFORMAT_RGB888);
    return fits ? s : nullptr;
}

bool RenderTarget::IsLive(int id) {
    const auto& ids = LiveIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace dw
