/*
 * Draws one atlas sprite stretched over the widget and looks it up lazily. DrawWidget and
 * MakePixelPerfect fetch it through sprite(), which runs Resolve first, so a changed path or name
 * takes effect at the next use without any setter.
 */
#include "engine/ui/UISprite.h"

#include "engine/core/Log.h"
#include "engine/render/Atlas.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Sprite.h"
#include "engine/ui/detail/UIDrawState.h"

namespace dw {

// Compares both names with those of the last lookup and returns if they match. Failures are
// remembered too, so a missing sprite is neither searched for nor warned about again until a name
// changes.
void UISprite::Resolve() const {
    if (resolved_ && resolvedAtlas_ == atlasPath && resolvedSprite_ == spriteName) return;
    const bool atlasChanged = !resolved_ || resolvedAtlas_ != atlasPath;
    resolved_ = true;
    resolvedAtlas_ = atlasPath;
    resolvedSprite_ = spriteName;
    // A new sprite name alone keeps the loaded atlas.
    if (atlasChanged) {
        atlas_ = atlasPath.empty() ? nullptr : Atlas::Load(atlasPath, true);
        if (!atlas_ && !atlasPath.empty())
            Log::Warning("UISprite on '" + name() + "': no atlas '" + atlasPath + "'");
    }
    sprite_ = atlas_ && !spriteName.empty() ? atlas_->sprite(spriteName) : nullptr;
    if (atlas_ && !spriteName.empty() && !sprite_)
        Log::Warning("UISprite on '" + name() + "': atlas '" + atlasPath + "' has no sprite '" + spriteName + "'");
}

std::shared_ptr<Atlas> UISprite::atlas() const {
    Resolve();
    return atlas_;
}

std::shared_ptr<Sprite> UISprite::sprite() const {
    Resolve();
    return sprite_;
}

void UISprite::MakePixelPerfect() {
    UIWidget::MakePixelPerfect();
    if (auto s = sprite()) {
        width = int(s->rect().width);
        height = int(s->rect().height);
    }
}

void UISprite::DrawWidget(DrawContext& dc, const UIDrawState& state) {
    const auto s = sprite();
    // A missing sprite or an empty widget draws nothing.
    if (!s || !s->texture() || width <= 0 || height <= 0) return;
    const Rect src = s->rect();
    const Rect r = localRect();
    // Texture pixels (from the rectangle's bottom-left) stretched over the widget.
    const Affine2 stretch{{r.width / src.width, 0}, {0, r.height / src.height}, {r.x, r.y}};
    dc.DrawTexturePlaced(*s->texture(), src, 1, {0, 0}, state.toScreen * stretch, state.color);
}

}  // namespace dw
