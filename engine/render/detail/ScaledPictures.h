#pragma once
// Internal: pictures kept at the size they are drawn on screen, for software
// targets. SDL's software renderer stretches a picture anew on every draw with
// a linear filter, most of a frame's cost when the art is drawn smaller than it
// was painted; here each (picture, part, on-screen size, mirroring) is
// stretched once with the same filter and then copied pixel for pixel, without
// blending where the stretched copy is opaque. Copies unused for a few seconds,
// or beyond a memory budget, are let go.
#include <cstddef>
#include <cstdint>

#include "engine/render/detail/SoftBlit.h"

struct SDL_Rect;
struct SDL_Surface;

namespace dw {

class Texture;

class ScaledPictures {
public:
    struct Copy {
        SDL_Surface* pixels = nullptr;  // ARGB8888, owned by the cache: valid until the frame ends
        bool opaque = false;            // every pixel has full alpha: no blending needed
        const RowSpan* rows = nullptr;  // one per row: where it is clear and where solid
    };
    // `src` of `texture` stretched to w x h pixels (mirrored as asked); pixels null on failure.
    static Copy Get(const Texture& texture, const SDL_Rect& src, int w, int h, bool flipX, bool flipY);
    // A frame ended: copies unused for a while, and the oldest beyond the budget, are freed.
    static void EndFrame();
    // The texture is going away: its copies go with it.
    static void Forget(const Texture* texture);
    static void Clear();

    static size_t bytes();  // pixels (and row spans) held, for tests and benchmarks
    static size_t count();
    // A level keeps about 30 MB (its turned pictures among them); less, and copies drawn every frame
    // are let go and made again each frame.
    static constexpr size_t kBudgetBytes = size_t(32) << 20;
    // Frames a copy lives on without being drawn.
    static constexpr uint32_t kKeepFrames = 180;
};

}  // namespace dw
