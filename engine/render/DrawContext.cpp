#include "engine/render/DrawContext.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/RenderTarget.h"
#include "engine/render/detail/ScaledPictures.h"
#include "engine/render/detail/SoftBlit.h"

namespace dw {
namespace {
// Destinations wider or taller than this many pixels are clipped to the target before drawing.
constexpr float kClipAbove = 4096;

uint8_t Byte(float v) { return uint8_t(std::lround(Clamp01(v) * 255.0f)); }

Rect Intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

SDL_BlendMode ToSDL(BlendMode b) {
    switch (b) {
        case BlendMode::Additive: return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply: return SDL_BLENDMODE_MOD;
        case BlendMode::Opaque: return SDL_BLENDMODE_NONE;
        case BlendMode::Alpha: break;
    }
    return SDL_BLENDMODE_BLEND;
}

// SDL's software renderer draws two triangles in a row that share two corners
// as one rectangle copy when their corners look like an upright rectangle's,
// but it never checks that the pair really covers one: the triangles of a strip
// whose top edge slopes ((0,1,2) (2,1,3) (2,3,4) ...) come out as flat steps.
// A pair that shares two corners is left to it only when it is such a
// rectangle split along its top-left to bottom-right diagonal, with texture
// coordinates that an upright copy reproduces; any other such pair gets its
// second triangle on corners of its own, which SDL then draws as a triangle.
bool SameCorner(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y;
}

// How many of the first triangle's corners the second names, counted as SDL counts them.
int SharedCorners(const int* first, const int* second) {
    int n = 0;
    for (int i = 0; i < 3; ++i) n += first[i] == second[0] || first[i] == second[1] || first[i] == second[2];
    return n;
}

// Without a texture a rectangle is filled in the corners' colour, so only the corners must fit.
bool CopiesAsRectangle(const std::vector<SDL_Vertex>& v, const int* first, const int* second, bool textured) {
    int shared[2], shares = 0;
    for (int i = 0; i < 3 && shares < 2; ++i)
        if (first[i] == second[0] || first[i] == second[1] || first[i] == second[2]) shared[shares++] = first[i];
    if (shares != 2 || shared[0] == shared[1]) return false;
    auto other = [&](const int* t) {
        for (int i = 0; i < 3; ++i)
            if (t[i] != shared[0] && t[i] != shared[1]) return t[i];
        return -1;
    };
    const int c = other(first), c2 = other(second);
    if (c < 0 || c2 < 0 || c == c2) return false;
    const SDL_Vertex* tl = &v[size_t(shared[0])];
    const SDL_Vertex* br = &v[size_t(shared[1])];
    if (tl->position.x > br->position.x) std::swap(tl, br);
    if (!(tl->position.x < br->position.x && tl->position.y < br->position.y)) return false;
    if (textured && !(tl->tex_coord.x < br->tex_coord.x && tl->tex_coord.y < br->tex_coord.y)) return false;
    SDL_Vertex tr = *tl, bl = *tl;
    tr.position.x = br->position.x;
    tr.tex_coord.x = br->tex_coord.x;
    bl.position.y = br->position.y;
    bl.tex_coord.y = br->tex_coord.y;
    auto fits = [&](const SDL_Vertex& corner, const SDL_Vertex& want) {
        return SameCorner(corner, want) &&
               (!textured || (corner.tex_coord.x == want.tex_coord.x && corner.tex_coord.y == want.tex_coord.y));
    };
    const SDL_Vertex& p = v[size_t(c)];
    const SDL_Vertex& q = v[size_t(c2)];
    return (fits(p, tr) && fits(q, bl)) || (fits(p, bl) && fits(q, tr));
}

bool OneColour(const std::vector<SDL_Vertex>& v, const int* first, const int* second) {
    const SDL_Color c = v[size_t(first[0])].color;
    for (const int* t : {first, second})
        for (int i = 0; i < 3; ++i) {
            const SDL_Color o = v[size_t(t[i])].color;
            if (o.r != c.r || o.g != c.g || o.b != c.b || o.a != c.a) return false;
        }
    return true;
}

void KeepTrianglesApart(std::vector<SDL_Vertex>& v, std::vector<int>& indices, bool textured) {
    for (size_t t = 3; t + 2 < indices.size(); t += 3) {
        const int* prev = &indices[t - 3];
        int* cur = &indices[t];
        if (SharedCorners(prev, cur) != 2 || CopiesAsRectangle(v, prev, cur, textured)) continue;
        for (int j = 0; j < 3; ++j) {
            v.push_back(v[size_t(cur[j])]);
            cur[j] = int(v.size()) - 1;
        }
    }
}

std::vector<DrawCommand>* gRecord = nullptr;

std::shared_ptr<const Texture> Hold(const Texture* t) {
    return t ? std::static_pointer_cast<const Texture>(t->weak_from_this().lock()) : nullptr;
}

bool Tint(SDL_Texture* tex, Color c) {
    if (c.a <= 0) return false;
    SDL_SetTextureColorMod(tex, Byte(c.r), Byte(c.g), Byte(c.b));
    SDL_SetTextureAlphaMod(tex, Byte(c.a));
    return true;
}
}  // namespace

DrawContext::DrawContext(RenderTarget* target) : target_(target) {
    if (!target_) return;
    renderer_ = target_->renderer();
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    width_ = target_->width();
    height_ = target_->height();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void DrawContext::setBlend(BlendMode blend) { blend_ = int(blend); }
BlendMode DrawContext::blend() const { return BlendMode(blend_); }

void DrawContext::RecordInto(std::vector<DrawCommand>* out) { gRecord = out; }

void DrawContext::Record(DrawCommand command) const {
    if (gRecord && renderer_) gRecord->push_back(std::move(command));
}

bool DrawContext::software() const { return target_ && target_->software(); }

Rect DrawContext::clip() const { return clips_.empty() ? Rect{0, 0, float(width_), float(height_)} : clips_.back(); }

bool DrawContext::Visible(Rect r) const {
    const Rect c = clip();
    return c.width > 0 && c.height > 0 && r.x < c.x + c.width && r.x + r.width > c.x && r.y < c.y + c.height &&
           r.y + r.height > c.y;
}

void DrawContext::ApplyClip() {
    if (!renderer_) return;
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect c = clips_.back();
    const int x0 = int(std::floor(c.x)), y0 = int(std::floor(c.y));
    const int x1 = int(std::ceil(c.x + c.width)), y1 = int(std::ceil(c.y + c.height));
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(renderer_, &r);
}

void DrawContext::PushClip(Rect screen) {
    if (gRecord) Record({.kind = DrawCommand::Kind::PushClip, .dst = screen});
    clips_.push_back(Intersect(clip(), screen));
    ApplyClip();
}

void DrawContext::PopClip() {
    if (clips_.empty()) return;
    if (gRecord) Record({.kind = DrawCommand::Kind::PopClip});
    clips_.pop_back();
    ApplyClip();
}

void DrawContext::Clear(Color color) {
    if (!renderer_) return;
    if (gRecord) Record({.kind = DrawCommand::Kind::Clear, .color = color});
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ApplyClip();
}

void DrawContext::FillRect(Rect screen, Color color) {
    if (gRecord) Record({.kind = DrawCommand::Kind::FillRect, .dst = screen, .color = color});
    if (!renderer_ || color.a <= 0 || !Visible(screen)) return;
    SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
    const SDL_FRect r{screen.x, screen.y, screen.width, screen.height};
    SDL_RenderFillRectF(renderer_, &r);
}

void DrawContext::DrawTexture(const Texture& texture, Rect src, Rect dst, Color color, float angle, Vector2 pivot, bool flipX,
                              bool flipY) {
    if (gRecord)
        Record({.kind = DrawCommand::Kind::Texture, .texture = Hold(&texture), .src = src, .dst = dst, .color = color,
                .angle = angle, .pivot = pivot, .flipX = flipX, .flipY = flipY});
    if (!renderer_ || dst.width <= 0 || dst.height <= 0) return;
    // A rotated rectangle stays within the circle around its pivot through its farthest corner.
    Rect bound = dst;
    if (angle != 0) {
        const float fx = std::max(pivot.x, dst.width - pivot.x), fy = std::max(pivot.y, dst.height - pivot.y);
        const float r = std::sqrt(fx * fx + fy * fy);
        bound = {dst.x + pivot.x - r, dst.y + pivot.y - r, 2 * r, 2 * r};
    }
    if (!Visible(bound)) return;
    if (src.width <= 0 || src.height <= 0) src = {0, 0, float(texture.width()), float(texture.height())};
    // The software renderer makes a scratch picture the size of the destination for flipped or
    // turned copies: a sprite scaled a thousandfold would ask for gigabytes. Far larger than
    // the target, only the part on it is drawn (a turned one that large is not drawn at all).
    if (dst.width > kClipAbove || dst.height > kClipAbove) {
        if (angle != 0) {
            static bool warned = false;
            if (!warned) Log::Warning("render: a turned picture of " + std::to_string(long(dst.width)) + "x" +
                                           std::to_string(long(dst.height)) + " px is too large to draw; skipped");
            warned = true;
            return;
        }
        const Rect on = Intersect(dst, clip());
        if (on.width <= 0 || on.height <= 0) return;
        // Per axis: the whole source pixels under the visible part, and where exactly they land,
        // so the picture does not shift by a fraction of a (huge) source pixel.
        auto axis = [](float dstPos, float dstLen, float srcPos, float srcLen, float onPos, float onLen, bool flip, float* outSrc,
                       float* outSrcLen, float* outDst, float* outDstLen) {
            const float k = srcLen / dstLen;  // source pixels per target pixel
            const float from = flip ? dstPos + dstLen - (onPos + onLen) : onPos - dstPos;
            const float s0 = std::floor(srcPos + from * k), s1 = std::ceil(srcPos + (from + onLen) * k);
            const float d0 = (s0 - srcPos) / k, d1 = (s1 - srcPos) / k;
            *outSrc = s0;
            *outSrcLen = std::max(1.0f, s1 - s0);
            *outDstLen = d1 - d0;
            *outDst = flip ? dstPos + dstLen - d1 : dstPos + d0;
        };
        Rect s2, d2;
        axis(dst.x, dst.width, src.x, src.width, on.x, on.width, flipX, &s2.x, &s2.width, &d2.x, &d2.width);
        axis(dst.y, dst.height, src.y, src.height, on.y, on.height, flipY, &s2.y, &s2.height, &d2.y, &d2.height);
        // A source pixel larger than the target itself: drawn unsnapped, off by at most half of one.
        if (d2.width > 2 * kClipAbove || d2.height > 2 * kClipAbove) {
            const float kx = src.width / dst.width, ky = src.height / dst.height;
            const float left = flipX ? dst.x + dst.width - (on.x + on.width) : on.x - dst.x;
            const float top = flipY ? dst.y + dst.height - (on.y + on.height) : on.y - dst.y;
            s2 = {src.x + left * kx, src.y + top * ky, std::max(1.0f, on.width * kx), std::max(1.0f, on.height * ky)};
            d2 = on;
        }
        src = s2;
        dst = d2;
        pivot = {0, 0};
    }
    const SDL_Rect s{int(std::lround(src.x)), int(std::lround(src.y)), int(std::lround(src.width)), int(std::lround(src.height))};
    // The software blit only blends by alpha; other blends go through SDL.
    if (target_->software() && blend() == BlendMode::Alpha) {
        if (std::fmod(angle, 360.0f) == 0 ? DrawUpright(texture, s, dst, color, flipX, flipY)
                                          : DrawTurned(texture, s, dst, color, angle, pivot, flipX, flipY))
            return;
    }
    // Only now the renderer's own copy: pictures our blitter draws never need one.
    SDL_Texture* tex = texture.Native(renderer_, target_->id());
    if (!tex || !Tint(tex, color)) return;
    // Textures are shared between renderers: each draw says its own blend.
    SDL_SetTextureBlendMode(tex, ToSDL(blend()));
    const SDL_FRect d{dst.x, dst.y, dst.width, dst.height};
    const SDL_FPoint c{pivot.x, pivot.y};
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, tex, &s, &d, angle, &c, SDL_RendererFlip(flip));
}

bool DrawContext::DrawUpright(const Texture& texture, const SDL_Rect& src, Rect dst, Color color, bool flipX, bool flipY) {
    SDL_Surface* out = target_->pixels();
    if (!out || !texture.surface()) return false;
    // Whole pixels, cut as SDL's software renderer cuts a float rectangle.
    const SDL_Rect d{int(dst.x), int(dst.y), int(dst.width), int(dst.height)};
    if (d.w <= 0 || d.h <= 0) return true;
    const SDL_Surface* from = texture.surface();
    SDL_Rect part = src;
    bool opaque = false;
    const RowSpan* rows = nullptr;
    if (d.w == src.w && d.h == src.h && !flipX && !flipY) {
        opaque = texture.opaque();
    } else {
        const ScaledPictures::Copy copy = ScaledPictures::Get(texture, src, d.w, d.h, flipX, flipY);
        if (!copy.pixels) return false;
        texture.NoteScaledCopy();
        from = copy.pixels;
        part = {0, 0, d.w, d.h};
        opaque = copy.opaque;
        rows = copy.rows;
    }
    const BlitTint tint{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    // What SDL has queued lands first.
    SDL_RenderFlush(renderer_);
    SoftBlit(out, PixelClip(out), from, part.x, part.y, d.w, d.h, d.x, d.y, tint, !(opaque && tint.a == 255), rows);
    return true;
}

SDL_Rect DrawContext::PixelClip(const SDL_Surface* out) const {
    if (clips_.empty()) return {0, 0, out->w, out->h};
    const Rect c = clips_.back();
    const int x0 = int(std::floor(c.x)), y0 = int(std::floor(c.y));
    return {x0, y0, std::max(0, int(std::ceil(c.x + c.width)) - x0), std::max(0, int(std::ceil(c.y + c.height)) - y0)};
}

bool DrawContext::DrawTurned(const Texture& texture, const SDL_Rect& src, Rect dst, Color color, float angle, Vector2 pivot,
                             bool flipX, bool flipY) {
    SDL_Surface* out = target_->pixels();
    if (!out || !texture.surface()) return false;
    // Stretched first to the whole pixels SDL would stretch it to, then turned with a bilinear filter as SDL turns it.
    const int w = int(dst.width), h = int(dst.height);
    if (w <= 0 || h <= 0) return true;
    const SDL_Surface* from = texture.surface();
    SDL_Rect part = src;
    if (w != src.w || h != src.h) {
        const ScaledPictures::Copy copy = ScaledPictures::Get(texture, src, w, h, false, false);
        if (!copy.pixels) return false;
        texture.NoteScaledCopy();
        from = copy.pixels;
        part = {0, 0, w, h};
    }
    if (part.x < 0 || part.y < 0 || part.x + part.w > from->w || part.y + part.h > from->h) return false;
    // Screen point p to the picture: undo the turn about the pivot, then the mirroring, then the stretch.
    const double rad = double(angle) * (3.14159265358979323846 / 180.0);
    double c = std::cos(rad), sn = std::sin(rad);
    // Quarter turns SDL copies pixel for pixel, unfiltered.
    const bool quarter = std::fmod(angle, 90.0f) == 0;
    if (quarter) c = std::round(c), sn = std::round(sn);
    // SDL cuts the destination to whole pixels (its corner and size), then turns about the pivot from there.
    const double ox = double(int(dst.x)) + pivot.x, oy = double(int(dst.y)) + pivot.y;
    const double fx = flipX ? -1 : 1, fy = flipY ? -1 : 1;
    // Its mirrored sample lands one source pixel further along than a true mirror's would.
    const double offX = flipX ? w + 1 : 0, offY = flipY ? h + 1 : 0;
    BlitMap m;
    m.ux = fx * c;
    m.uy = fx * sn;
    m.u0 = offX + fx * (pivot.x - c * ox - sn * oy);
    m.vx = fy * -sn;
    m.vy = fy * c;
    m.v0 = offY + fy * (pivot.y + sn * ox - c * oy);
    // The turned rectangle's box on screen.
    double x0 = 1e30, y0 = 1e30, x1 = -1e30, y1 = -1e30;
    for (const auto& [qx, qy] : {std::pair{0.0, 0.0}, {double(w), 0.0}, {0.0, double(h)}, {double(w), double(h)}}) {
        const double dx = qx - pivot.x, dy = qy - pivot.y;
        const double px = ox + c * dx - sn * dy, py = oy + sn * dx + c * dy;
        x0 = std::min(x0, px);
        x1 = std::max(x1, px);
        y0 = std::min(y0, py);
        y1 = std::max(y1, py);
    }
    const double lim = 1 << 20;
    x0 = std::clamp(x0, -lim, lim), x1 = std::clamp(x1, -lim, lim), y0 = std::clamp(y0, -lim, lim), y1 = std::clamp(y1, -lim, lim);
    const SDL_Rect box{int(std::floor(x0)) - 1, int(std::floor(y0)) - 1, int(std::ceil(x1) - std::floor(x0)) + 2,
                       int(std::ceil(y1) - std::floor(y0)) + 2};
    const BlitTint tint{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    SDL_RenderFlush(renderer_);
    SoftBlitMapped(out, PixelClip(out), box, from, part, m, tint, quarter);
    return true;
}

void DrawContext::DrawSprite(const Sprite& sprite, Rect dst, Color color, bool flipX, bool flipY) {
    if (!sprite.texture()) return;
    DrawTexture(*sprite.texture(), sprite.rect(), dst, color, 0, {0, 0}, flipX, flipY);
}

void DrawContext::DrawSprite(const Sprite& sprite, const Affine2& toScreen, Color color, bool flipX, bool flipY) {
    if (!sprite.texture()) return;
    DrawTexturePlaced(*sprite.texture(), sprite.rect(), sprite.pixelsPerUnit(), sprite.pivot(), toScreen, color, flipX, flipY);
}

void DrawContext::DrawTexturePlaced(const Texture& texture, Rect src, float pixelsPerUnit, Vector2 pivot, const Affine2& toScreen,
                                    Color color, bool flipX, bool flipY) {
    if (!renderer_ || pixelsPerUnit <= 0) return;
    if (src.width <= 0 || src.height <= 0) src = {0, 0, float(texture.width()), float(texture.height())};
    Vector2 colX = flipX ? -toScreen.axisX : toScreen.axisX;
    Vector2 colY = flipY ? -toScreen.axisY : toScreen.axisY;
    const float sx = colX.Magnitude();
    if (sx < 1e-6f) return;
    float theta = std::atan2(colX.y, colX.x);
    // The picture's "down" on screen, measured across the rotated x axis; negative means mirrored.
    const Vector2 down = -colY;
    const float across = -std::sin(theta) * down.x + std::cos(theta) * down.y;
    if (std::fabs(across) < 1e-6f) return;
    bool mirrorV = across < 0, mirrorH = false;
    // A vertical mirror at angle a is a horizontal one at a + 180; pick the one nearer upright.
    if (mirrorV && std::cos(theta) < 0) {
        mirrorV = false;
        mirrorH = true;
        theta += kPi;
    }
    float degrees = theta * kRad2Deg;
    degrees = std::fmod(degrees, 360.0f);
    if (std::fabs(degrees) < 0.01f || std::fabs(std::fabs(degrees) - 360.0f) < 0.01f) degrees = 0;

    const float w = sx * src.width / pixelsPerUnit, h = std::fabs(across) * src.height / pixelsPerUnit;
    const Vector2 c{(mirrorH ? 1 - pivot.x : pivot.x) * w, (mirrorV ? pivot.y : 1 - pivot.y) * h};
    const Rect dst{toScreen.origin.x - c.x, toScreen.origin.y - c.y, w, h};
    DrawTexture(texture, src, dst, color, degrees, c, mirrorH, mirrorV);
}

void DrawContext::DrawGeometry(const Texture* texture, const std::vector<Vertex2D>& vertices, const std::vector<int>& indices) {
    if (gRecord)
        Record({.kind = DrawCommand::Kind::Geometry, .texture = Hold(texture), .vertices = vertices, .indices = indices});
    if (!renderer_ || vertices.empty() || indices.size() < 3) return;
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (const auto& v : vertices) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    if (!Visible({x0, y0, std::max(x1 - x0, 1.0f), std::max(y1 - y0, 1.0f)})) return;
    std::vector<SDL_Vertex> v(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const auto& s = vertices[i];
        v[i].position = {s.position.x, s.position.y};
        v[i].color = {Byte(s.color.r), Byte(s.color.g), Byte(s.color.b), Byte(s.color.a)};
        v[i].tex_coord = {s.uv.x, s.uv.y};
    }
    // Indices that point past the vertices would make SDL refuse the whole call; drop those triangles.
    std::vector<int> safe;
    safe.reserve(indices.size());
    const int n = int(vertices.size());
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        safe.insert(safe.end(), {a, b, c});
    }
    if (safe.empty()) return;
    if (FillSoftly(texture, vertices, v, safe)) return;
    SDL_Texture* tex = nullptr;
    if (texture) {
        tex = texture->Native(renderer_, target_->id());
        if (!tex) return;
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        SDL_SetTextureBlendMode(tex, ToSDL(blend()));
    }
    if (software_) KeepTrianglesApart(v, safe, tex != nullptr);
    // Untextured triangles blend by the renderer's draw mode.
    SDL_SetRenderDrawBlendMode(renderer_, ToSDL(blend()));
    SDL_RenderGeometry(renderer_, tex, v.data(), int(v.size()), safe.data(), int(safe.size()));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

bool DrawContext::FillSoftly(const Texture* texture, const std::vector<Vertex2D>& vertices, const std::vector<SDL_Vertex>& v,
                             const std::vector<int>& indices) {
    // Blending by alpha or replacing; the other blends go through SDL.
    if (!target_->software() || (blend() != BlendMode::Alpha && blend() != BlendMode::Opaque)) return false;
    SDL_Surface* out = target_->pixels();
    const SDL_Surface* from = texture ? texture->surface() : nullptr;
    if (!out || (texture && (!from || from->format->format != SDL_PIXELFORMAT_ARGB8888))) return false;
    // SDL's software triangles reach the last texel at 1, not past it.
    const float tw = from ? float(from->w - 1) : 0, th = from ? float(from->h - 1) : 0;
    static std::vector<SoftCorner> corners;  // one thread draws
    static std::vector<int> pending;
    corners.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex2D& s = vertices[i];
        corners[i] = {s.position.x, s.position.y, s.uv.x * tw, s.uv.y * th, Byte(s.color.r), Byte(s.color.g), Byte(s.color.b),
                      Byte(s.color.a)};
    }
    SDL_RenderFlush(renderer_);
    const SDL_Rect clip = PixelClip(out);
    const bool alpha = blend() == BlendMode::Alpha;
    auto flush = [&] {
        SoftTriangles(out, clip, from, corners.data(), pending.data(), pending.size(), alpha);
        pending.clear();
    };
    pending.clear();
    for (size_t t = 0; t + 2 < indices.size();) {
        const int* cur = &indices[t];
        // An upright rectangle split in two, in one colour, SDL copies as a picture: so do we.
        if (alpha && from && t + 5 < indices.size() && SharedCorners(cur, cur + 3) == 2 && OneColour(v, cur, cur + 3) &&
            CopiesAsRectangle(v, cur, cur + 3, true)) {
            flush();
            DrawRectanglePair(*texture, v, cur, cur + 3);
            t += 6;
            continue;
        }
        pending.insert(pending.end(), cur, cur + 3);
        t += 3;
    }
    flush();
    return true;
}

void DrawContext::DrawRectanglePair(const Texture& texture, const std::vector<SDL_Vertex>& v, const int* first, const int* second) {
    int shared[2], n = 0;
    for (int i = 0; i < 3 && n < 2; ++i)
        if (first[i] == second[0] || first[i] == second[1] || first[i] == second[2]) shared[n++] = first[i];
    const SDL_Vertex* tl = &v[size_t(shared[0])];
    const SDL_Vertex* br = &v[size_t(shared[1])];
    if (tl->position.x > br->position.x) std::swap(tl, br);
    const Rect dst{tl->position.x, tl->position.y, br->position.x - tl->position.x, br->position.y - tl->position.y};
    const Color color{tl->color.r / 255.0f, tl->color.g / 255.0f, tl->color.b / 255.0f, tl->color.a / 255.0f};
    const float w = float(texture.width()), h = float(texture.height());
    const int sx = int(tl->tex_coord.x * w), sy = int(tl->tex_coord.y * h);
    const SDL_Rect src{sx, sy, int(br->tex_coord.x * w) - sx, int(br->tex_coord.y * h) - sy};
    if (src.w <= 0 || src.h <= 0 || tl->color.a == 0 || !Visible(dst)) return;
    DrawUpright(texture, src, dst, color, false, false);
}

void DrawContext::DrawText(const std::string& text, Rect dst, int fontSize, Color color, TextAlign align, bool wordWrap,
                           bool richText, bool middle) {
    if (!renderer_ || text.empty() || color.a <= 0 || !Visible(dst)) return;
    auto tex = Font::Render(text, fontSize, wordWrap ? dst.width : 0, align, richText, color);
    if (!tex) return;
    const float shift = align == TextAlign::Left ? 0.0f : align == TextAlign::Center ? 0.5f : 1.0f;
    const float x = std::round(dst.x + (dst.width - float(tex->width())) * shift);
    const float y = std::round(middle ? dst.y + (dst.height - float(tex->height())) * 0.5f : dst.y);
    const Color tint = richText ? Color{1, 1, 1, color.a} : color;
    DrawTexture(*tex, {}, {x, y, float(tex->width()), float(tex->height())}, tint);
}

}  // namespace dw
