#pragma once
// Text in the world, placed by its transform like a sprite: the block of
// lines is centred vertically on the position and, by alignment, starts
// (Left), centres (Center) or ends (Right) there. fontSize is in art pixels,
// so with 100 pixels per unit a fontSize of 50 is half a world unit; the
// glyphs are rendered at the size they appear on screen, so they stay sharp.
// Content fields: "text", "fontSize", "color", "alignment", "wrapWidth",
// "richText", "sortingLayerName", "sortingOrder", "enabled".
#include <string>

#include "engine/core/Reflect.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"

namespace dw {

class TextLabel : public Renderer {
public:
    std::string text;            // UTF-8
    int fontSize = 32;           // art pixels
    Color color = Color::White();
    TextAlign alignment = TextAlign::Center;
    float wrapWidth = 0;         // world units; 0: no wrapping
    bool richText = false;       // <color=#RRGGBBAA> tags

    // Width and height of the text block in world units (before the transform's scale).
    Vector2 size() const;

    Bounds bounds() const override;
    void Draw(DrawContext& ctx, const CameraView& view) override;

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, text, fontSize, color, alignment, wrapWidth, richText, sortingLayerName, sortingOrder);
    }

private:
    Vector2 pivot() const;
};

}  // namespace dw
