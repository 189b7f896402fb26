#pragma once
// Internal: copies a block of 32-bit ARGB pixels onto a software target
// unscaled, replacing, blending or blending tinted, with the arithmetic of
// SDL's own blitters (so a picture looks as SDL would draw it) in loops the
// compiler can turn into vector code; SDL's tinted blend goes pixel by pixel
// through a general routine many times slower.
#include <cstdint>

struct SDL_Rect;
struct SDL_Surface;

namespace dw {

struct BlitTint {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool white() const { return r == 255 && g == 255 && b == 255 && a == 255; }
};

// `src` (ARGB8888) at `srcX`, `srcY` onto `dst` (ARGB8888) with its top-left at `at`,
// cut to `clip` (pixels of dst). `blend` false replaces the pixels.
void SoftBlit(SDL_Surface* dst, const SDL_Rect& clip, const SDL_Surface* src, int srcX, int srcY, int width, int height,
              int atX, int atY, BlitTint tint, bool blend);

}  // namespace dw
