#include "engine/render/detail/RenderTarget.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace dw {
namespace {
int gNextId = 1;
// Never destroyed: textures held in statics ask it while the program exits.
std::vector<int>& LiveIds() {
    static auto* ids = new std::vector<int>();
    return *ids;
}
}  // namespace

void RenderTarget::Register() {
    id_ = gNextId++;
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

std::unique_ptr<RenderTarget> RenderTarget::ForWindow(SDL_Window* window) {
    std::unique_ptr<RenderTarget> t(new RenderTarget());
    t->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!t->renderer_) t->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!t->renderer_) t->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!t->renderer_) {
        Log::Error(std::string("window: no renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(t->renderer_, &info) == 0) {
        t->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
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

bool RenderTarget::IsLive(int id) {
    const auto& ids = LiveIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace dw
