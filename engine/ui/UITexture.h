#pragma once
// A widget that draws a whole texture (or the part uvRect selects) stretched
// over its rectangle, tinted by its colour. The texture is usually assigned at
// run time (a downloaded picture); content may name one with "texture".
#include <memory>

#include "engine/ui/UIWidget.h"

namespace dw {

class Texture;

class UITexture : public UIWidget {
public:
    std::shared_ptr<Texture> mainTexture;
    // The part of the texture shown: 0..1 of its size, x, y from the bottom-left.
    Rect uvRect{0, 0, 1, 1};

    // Size from the texture's pixels (times the uvRect), position to whole pixels.
    void MakePixelPerfect() override;
    void DrawWidget(DrawContext& dc, const UIDrawState& state) override;

    template <class S> static void Reflect(S& s) {
        ReflectWidget(s);
        s.Field("texture", &UITexture::mainTexture);
        DW_FIELDS(s, uvRect);
    }
};

}  // namespace dw
