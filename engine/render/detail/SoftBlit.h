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

// Where a row of a picture has anything to show: its pixels [left, right) are not all clear, and
// [solidLeft, solidRight) all have full alpha (empty when solidLeft >= solidRight).
struct RowSpan {
    int left = 0, right = 0, solidLeft = 0, solidRight = 0;
};
// One span per row of `s` (ARGB8888).
void FindRowSpans(const SDL_Surface* s, RowSpan* rows);

// `src` (ARGB8888) at `srcX`, `srcY` onto `dst` (ARGB8888) with its top-left at `at`,
// cut to `clip` (pixels of dst). `blend` false replaces the pixels. With `rows` (one per row of
// `src`), a blend skips the clear ends of each row and copies its solid middle when untinted.
void SoftBlit(SDL_Surface* dst, const SDL_Rect& clip, const SDL_Surface* src, int srcX, int srcY, int width, int height,
              int atX, int atY, BlitTint tint, bool blend, const RowSpan* rows = nullptr);

// Where the centre (px, py) = (x + 0.5, y + 0.5) of target pixel (x, y) falls in the source part, in its
// pixels: u = ux * px + uy * py + u0, v = vx * px + vy * py + v0 (source pixel i spans [i, i + 1)).
struct BlitMap {
    double ux = 1, uy = 0, u0 = 0;
    double vx = 0, vy = 1, v0 = 0;
};

// The `part` of `src` turned, scaled or mirrored onto `dst` by the inverse map `toSource`, cut to `clip`,
// sampled bilinearly (or, `nearest`, the source pixel under the centre) and blended by alpha (tinted
// unless white). Like SDL's smooth rotation, a filtered target pixel is drawn only where all four source
// pixels around its sample lie inside `part`: nothing outside it is ever read. `bounds` (target pixels)
// limits the rows and columns looked at.
void SoftBlitMapped(SDL_Surface* dst, const SDL_Rect& clip, const SDL_Rect& bounds, const SDL_Surface* src, const SDL_Rect& part,
                    const BlitMap& toSource, BlitTint tint, bool nearest = false);

// A corner of a triangle for SoftTriangles: target pixels, texture pixels, colour bytes.
struct SoftCorner {
    float x, y;
    float u, v;  // texture pixels from its top-left; SDL maps 0..1 onto 0..width - 1 and 0..height - 1
    uint8_t r, g, b, a;
};

// Triangles (three corner indices each; the caller has checked them) filled onto `dst`, cut to `clip`,
// as SDL's software renderer fills them: corners cut to whole pixels, pixel centres inside by the
// top-left rule, colours interpolated across the triangle and, with a `texture` (ARGB8888), the
// nearest texel (kept within the texture) tinted by them. `blend` mixes by alpha, else replaces.
void SoftTriangles(SDL_Surface* dst, const SDL_Rect& clip, const SDL_Surface* texture, const SoftCorner* corners,
                   const int* indices, size_t indexCount, bool blend);

}  // namespace dw
