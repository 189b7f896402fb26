#pragma once
// A widget that draws one sprite of a UI atlas (atlas "Atlases/common" and a
// sprite name), stretched over the widget's rectangle and tinted by its
// colour. MakePixelPerfect sizes the widget to the sprite's pixels.
// Content fields: "atlas", "spriteName" and the widget fields.
#include <memory>
#include <string>

#include "engine/ui/UIWidget.h"

namespace dw {

class Atlas;
class Sprite;

class UISprite : public UIWidget {
public:
    std::string atlasPath = "Atlases/common";  // resource path of the atlas
    std::string spriteName;

    // The atlas and the sprite the names point at now; nullptr (with one warning per
    // name) when either is missing.
    std::shared_ptr<Atlas> atlas() const;
    std::shared_ptr<Sprite> sprite() const;

    // Size from the sprite's pixels, position to whole pixels.
    void MakePixelPerfect() override;
    void DrawWidget(DrawContext& dc, const UIDrawState& state) override;

    template <class S> static void Reflect(S& s) {
        ReflectWidget(s);
        s.Field("atlas", &UISprite::atlasPath);
        DW_FIELDS(s, spriteName);
    }

private:
    void Resolve() const;
    mutable std::string resolvedAtlas_, resolvedSprite_;
    mutable bool resolved_ = false;
    mutable std::shared_ptr<Atlas> atlas_;
    mutable std::shared_ptr<Sprite> sprite_;
};

}  // namespace dw
