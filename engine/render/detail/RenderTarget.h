#pragma once
// Something to draw into: the window's SDL renderer, or a software renderer on
// a surface (screenshots, offscreen runs, tests; needs no video driver). Each
// target has an id that textures use to keep their uploaded copies apart.
#include <memory>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace dw {

class RenderTarget {
public:
    // Draws into `surface`, which the caller keeps alive and owns. nullptr with a log line on failure.
    static std::unique_ptr<RenderTarget> ForSurface(SDL_Surface* surface);
    // A new 32-bit surface of width x height pixels that this target owns.
    static std::unique_ptr<RenderTarget> Offscreen(int width, int height);
    // The window's renderer: accelerated when the machine has one, software otherwise.
    static std::unique_ptr<RenderTarget> ForWindow(SDL_Window* window);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Surface* surface() const { return surface_; }  // nullptr for a window
    // The pixels a software target draws into (its surface, or the window's); nullptr for a GPU.
    SDL_Surface* pixels() const;
    int id() const { return id_; }
    // Current output size in pixels (a window's changes when it is resized).
    int width() const;
    int height() const;
    bool vsync() const { return vsync_; }
    // Drawn by SDL's software renderer (surfaces, and windows on machines without a GPU).
    bool software() const { return software_; }

    // False once the target with this id is gone (its SDL textures went with it).
    static bool IsLive(int id);

private:
    RenderTarget() = default;
    void Register();
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Window* window_ = nullptr;
    bool ownsSurface_ = false;
    bool vsync_ = false;
    bool software_ = true;
    int id_ = 0;
};

}  // namespace dw
