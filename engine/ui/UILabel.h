#pragma once
// A widget that prints a UTF-8 text (Chinese included) in the game's font:
// size in virtual pixels, colour, alignment inside the widget's rectangle and
// an overflow rule. ResizeHeight wraps at the widget's width and makes its
// height fit the text; ResizeFreely keeps one line per paragraph and sizes the
// widget to it; ClampContent wraps at the width and cuts at the height.
#include <string>

#include "engine/render/Font.h"
#include "engine/ui/UIWidget.h"

namespace dw {

enum class UILabelOverflow { ResizeHeight, ResizeFreely, ClampContent };

class UILabel : public UIWidget {
public:
    int fontSize = 20;  // virtual pixels; 0 is the font's default size
    TextAlign alignment = TextAlign::Left;
    UILabelOverflow overflow = UILabelOverflow::ResizeHeight;
    bool richText = false;  // <color=#RRGGBBAA>...</color> runs

    const std::string& text() const { return text_; }
    // Sets the text and resizes the widget by the overflow rule.
    void setText(std::string text);

    // The text's size as laid out now (virtual pixels).
    Vector2 printedSize() const;
    // Applies the overflow rule to width / height (drawing does it too).
    void UpdateSize();
    // Sizes the widget to the text (one line per paragraph unless it wraps).
    void MakePixelPerfect() override;
    void DrawWidget(DrawContext& dc, const UIDrawState& state) override;

    template <class S> static void Reflect(S& s) {
        ReflectWidget(s);
        DW_FIELDS(s, fontSize, alignment, overflow, richText);
        // Last, so copies measure the text with the settings above.
        s.template Property<std::string>("text", &UILabel::textCopy, &UILabel::setText);
    }

protected:
    void OnEnable() override { UpdateSize(); }

private:
    std::string textCopy() const { return text_; }
    std::string text_;
};

}  // namespace dw

DW_ENUM_NAMES(dw::UILabelOverflow, "ResizeHeight", "ResizeFreely", "ClampContent")
