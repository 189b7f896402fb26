#pragma once
// One drawing pass into one render target, in screen pixels with the origin at
// the top-left. World renderers, the UI toolkit's overlays and the
// immediate-mode GUI all draw through it. A context without a target (headless
// frames that take no screenshot) accepts every call and draws nothing.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Affine2.h"
#include "engine/render/Font.h"

struct SDL_Rect;
struct SDL_Surface;
struct SDL_Vertex;
struct SDL_Renderer;
struct SDL_Texture;

namespace dw {

class RenderTarget;
class Sprite;
class Texture;
enum class BlendMode;

// A corner of a triangle: screen pixels, a colour, and texture coordinates 0..1 from the texture's top-left.
struct Vertex2D {
    Vector2 position;
    Color color;
    Vector2 uv;
};

// What a context was asked to draw, in the order asked (the arguments as given,
// before any culling): benchmarks replay a frame's list through plain SDL.
struct DrawCommand {
    enum class Kind { Clear, FillRect, Texture, Geometry, PushClip, PopClip };
    Kind kind = Kind::Clear;
    std::shared_ptr<const Texture> texture = nullptr;  // Texture; Geometry (may be null)
    Rect src{}, dst{};                                 // Texture: src and dst; FillRect and PushClip: dst
    Color color{};
    float angle = 0;
    Vector2 pivot{};
    bool flipX = false, flipY = false;
    std::vector<Vertex2D> vertices{};  // Geometry
    std::vector<int> indices{};
};

class DrawContext {
public:
    // Draws nothing; width and height (pixels) still answer for layout.
    DrawContext(int width, int height) : width_(width), height_(height) {}
    explicit DrawContext(RenderTarget* target);

    bool drawing() const { return target_ != nullptr; }
    // Drawing in software: pictures are better blitted than drawn as triangles.
    bool software() const;
    int width() const { return width_; }    // pixels
    int height() const { return height_; }  // pixels
    RenderTarget* target() const { return target_; }

    // How the pictures and triangles drawn from now on meet what is below (default: by their alpha).
    void setBlend(BlendMode blend);
    BlendMode blend() const;

    void Clear(Color color);
    void FillRect(Rect screen, Color color);

    // src: texture pixels (origin top-left; empty = whole texture); dst: screen pixels.
    // angle: degrees clockwise on screen about `pivot` (pixels from dst's top-left).
    void DrawTexture(const Texture& texture, Rect src, Rect dst, Color color = Color::White(), float angle = 0,
                     Vector2 pivot = {0, 0}, bool flipX = false, bool flipY = false);
    // The sprite stretched over a screen rectangle.
    void DrawSprite(const Sprite& sprite, Rect dst, Color color = Color::White(), bool flipX = false, bool flipY = false);
    // The sprite placed by `toScreen`, which maps sprite-local world units (pivot at 0, y up) to screen pixels.
    // Rotation, mirroring and scale come from the map; shear is dropped.
    void DrawSprite(const Sprite& sprite, const Affine2& toScreen, Color color = Color::White(), bool flipX = false,
                    bool flipY = false);
    // Part of a texture placed like a sprite: `pixelsPerUnit` texture pixels per local unit, pivot 0..1 from bottom-left.
    void DrawTexturePlaced(const Texture& texture, Rect src, float pixelsPerUnit, Vector2 pivot, const Affine2& toScreen,
                           Color color = Color::White(), bool flipX = false, bool flipY = false);
    // Triangles (three indices each); texture may be null for flat colour.
    void DrawGeometry(const Texture* texture, const std::vector<Vertex2D>& vertices, const std::vector<int>& indices);

    // Text inside a screen rectangle: aligned left, centred or right, at the top or centred vertically,
    // wrapped at the rectangle's width when wordWrap is set.
    void DrawText(const std::string& text, Rect dst, int fontSize, Color color, TextAlign align = TextAlign::Left,
                  bool wordWrap = false, bool richText = false, bool middle = false);

    // Clips later drawing to the rectangle (intersected with the current clip) until PopClip.
    void PushClip(Rect screen);
    void PopClip();
    Rect clip() const;  // the current clip, the whole target when none

    // Every drawing context that draws appends what it is asked to `out` until
    // this is called again with nullptr. For benchmarks; costs nothing when off.
    static void RecordInto(std::vector<DrawCommand>* out);

private:
    void ApplyClip();
    bool Visible(Rect r) const;
    void Record(DrawCommand command) const;
    // An unrotated picture on a software target, from its copy at the drawn size; false to draw it the usual way.
    bool DrawUpright(const Texture& texture, const SDL_Rect& src, Rect dst, Color color, bool flipX, bool flipY);
    // A turned picture on a software target, drawn by the engine's own blit; false to draw it the usual way.
    bool DrawTurned(const Texture& texture, const SDL_Rect& src, Rect dst, Color color, float angle, Vector2 pivot, bool flipX,
                    bool flipY);
    // Triangles on a software target filled by the engine's own rasteriser; false to leave them to SDL.
    bool FillSoftly(const Texture* texture, const std::vector<Vertex2D>& vertices, const std::vector<SDL_Vertex>& v,
                    const std::vector<int>& indices);
    // Two triangles that SDL would copy as one upright rectangle, copied so.
    void DrawRectanglePair(const Texture& texture, const std::vector<SDL_Vertex>& v, const int* first, const int* second);
    // The current clip in whole pixels of `out`.
    SDL_Rect PixelClip(const SDL_Surface* out) const;
    RenderTarget* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;  // SDL's software renderer, which copies some triangle pairs as rectangles
    int width_ = 0, height_ = 0;
    std::vector<Rect> clips_;
    int blend_ = 0;  // a BlendMode
};

}  // namespace dw
