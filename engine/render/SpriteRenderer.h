#pragma once
// Draws one sprite at its transform: the sprite's pivot sits on the position,
// rotation about z and scale (negative scale mirrors) come from the
// transform, tinted by color. flipX / flipY mirror the picture about its pivot.
//
// Content fields: "sprite" (resource path, also "Atlases/<atlas>#<name>"),
// "color", "flipX", "flipY", "sortingLayerName", "sortingOrder", "enabled".
// flipX, flipY, sortingLayerName and sortingOrder are plain public members.
#include <memory>

#include "engine/core/Reflect.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace dw {

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }

    bool flipX = false;
    bool flipY = false;

    Bounds bounds() const override;
    void Draw(DrawContext& ctx, const CameraView& view) override;

    template <class S> static void Reflect(S& s) {
        s.template Property<std::shared_ptr<Sprite>>("sprite", &SpriteRenderer::sprite, &SpriteRenderer::setSprite);
        s.template Property<Color>("color", &SpriteRenderer::color, &SpriteRenderer::setColor);
        DW_FIELDS(s, flipX, flipY, sortingLayerName, sortingOrder);
    }

private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::White();
};

}  // namespace dw
