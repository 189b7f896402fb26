#pragma once
// The game's one typeface (a CJK-capable font, so Chinese captions render),
// at any pixel size: measuring and rendering UTF-8 text, with word wrap,
// alignment and optional rich-text colour tags. Rendered texts and layouts
// are cached; the font file is /usr/share/fonts/truetype/wqy/wqy-microhei.ttc
// unless DIGWORKS_FONT names another.
#include <memory>
#include <string>

#include "engine/core/Reflect.h"
#include "engine/core/Math.h"

namespace dw {

class Texture;
class TextLayout;

enum class TextAlign { Left, Center, Right };

class Font {
public:
    // Width and height in pixels of `text` at `size` pixels, wrapped at `wrapWidth`
    // pixels (<= 0: no wrapping). An empty text is one line high and 0 wide.
    static Vector2 Measure(const std::string& text, int size, float wrapWidth = 0, bool richText = false);
    // Pixels from one line to the next at `size` pixels.
    static float LineHeight(int size);

    // The text drawn into a texture, lines aligned within the widest one. Plain
    // text comes out white (tint it when drawing); rich text draws untagged runs
    // in `baseColor` (its alpha is ignored). nullptr for empty text or without a font.
    static std::shared_ptr<Texture> Render(const std::string& text, int size, float wrapWidth, TextAlign align,
                                           bool richText = false, Color baseColor = Color::White());

    // False (after one error line) when no font file could be opened; measuring
    // then estimates and nothing is drawn.
    static bool Available();
    static std::string FilePath();

    // Sizes are clamped to this range (pixels).
    static constexpr int kMinSize = 1, kMaxSize = 512;
    // fontSize 0 in content and GUI calls means this size (pixels).
    static constexpr int kDefaultSize = 14;

private:
    static const TextLayout& Layout(const std::string& text, int size, float wrapWidth, bool richText);
};

}  // namespace dw

DW_ENUM_NAMES(dw::TextAlign, "Left", "Center", "Right")
