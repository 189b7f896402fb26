/*
 * Measures a label's text and draws it at the screen's scale, using one font size rule for both.
 * The overflow rule runs again when the text is set, when the label is enabled and on every draw,
 * so width and height are settled before the rectangle is projected. Measuring works in virtual
 * pixels, and only drawing converts to screen pixels.
 */
#include "engine/ui/UILabel.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawContext.h"
#include "engine/ui/detail/UIDrawState.h"

namespace dw {

void UILabel::setText(std::string text) {
    text_ = std::move(text);
    UpdateSize();
}

namespace {
// 0 (or less) in content means the font's default size.
int SizeOf(int fontSize) { return fontSize <= 0 ? Font::kDefaultSize : std::clamp(fontSize, Font::kMinSize, Font::kMaxSize); }
}  // namespace

Vector2 UILabel::printedSize() const {
    const int size = SizeOf(fontSize);
    // Here 0 stands for no wrapping, so a label that wraps passes at least 1; a width of 0 would
    // otherwise ask for unwrapped text.
    const float wrap = overflow == UILabelOverflow::ResizeFreely ? 0.0f : float(std::max(1, width));
    return Font::Measure(text_, size, wrap, richText);
}

void UILabel::UpdateSize() {
    const Vector2 printed = printedSize();
    switch (overflow) {
        case UILabelOverflow::ResizeHeight: height = int(std::ceil(printed.y)); break;
        case UILabelOverflow::ResizeFreely:
            width = int(std::ceil(printed.x));
            height = int(std::ceil(printed.y));
            break;
        case UILabelOverflow::ClampContent: break;
    }
}

void UILabel::MakePixelPerfect() {
    UIWidget::MakePixelPerfect();
    const Vector2 printed = printedSize();
    // ResizeHeight keeps its width because that is the width the text was wrapped at. ClampContent
    // is sized here too, although UpdateSize leaves it alone.
    if (overflow != UILabelOverflow::ResizeHeight) width = int(std::ceil(printed.x));
    height = int(std::ceil(printed.y));
}

void UILabel::DrawWidget(DrawContext& dc, const UIDrawState& state) {
    // The settings are public fields, so a changed fontSize or overflow may not have reached width
    // and height until this call. It has to come before the size test.
    UpdateSize();
    if (text_.empty() || width <= 0 || height <= 0) return;
    // Text is drawn upright: the rectangle on screen is the box around the widget's corners.
    const Rect r = localRect();
    // The limits start inverted, so the first corner replaces all four.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vector2 c : {Vector2{r.x, r.y}, Vector2{r.x + r.width, r.y}, Vector2{r.x, r.y + r.height},
                      Vector2{r.x + r.width, r.y + r.height}}) {
        const Vector2 p = state.toScreen.Apply(c);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    // The length of the Y axis gives screen pixels per virtual pixel: size 20 at a scale of 1.5 is
    // drawn at 30, then held to the font's limits.
    const float scale = state.toScreen.axisY.Magnitude();
    const int px = std::clamp(int(std::lround(SizeOf(fontSize) * scale)), Font::kMinSize, Font::kMaxSize);
    const bool wrap = overflow != UILabelOverflow::ResizeFreely;
    // A pixel of slack keeps rounding at the screen's scale from wrapping one word early.
    const Rect dst{x0, y0, x1 - x0 + 1, y1 - y0};
    const bool clip = overflow == UILabelOverflow::ClampContent;
    // The clip leaves out the slack pixel, so the cut stays on the widget's real edge.
    if (clip) dc.PushClip({x0, y0, x1 - x0, y1 - y0});
    dc.DrawText(text_, dst, px, state.color, alignment, wrap, richText, false);
    if (clip) dc.PopClip();
}

}  // namespace dw
