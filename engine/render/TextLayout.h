#pragma once
// Breaks a text into lines for drawing: word wrap at a width (Chinese and
// other CJK text may break between any two characters), explicit newlines,
// and, for rich text, <color=#RRGGBBAA>…</color> runs (<b>, <i> and <size>
// tags are read and dropped). Pure logic: widths come from a measuring function.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace dw {

struct TextRun {
    std::string text;
    bool hasColor = false;  // false: drawn in the label's own colour
    Color32 color;
};

struct TextLine {
    std::vector<TextRun> runs;
    std::string plain;  // the runs' text joined
    int width = 0;      // pixels
};

class TextLayout {
public:
    using Measure = std::function<int(const std::string& utf8)>;  // pixels

    // wrapWidth in pixels; <= 0 keeps each paragraph on one line. Always at least one line.
    static TextLayout Build(const std::string& text, bool richText, float wrapWidth, const Measure& measure, int lineHeight);

    std::vector<TextLine> lines;
    int width = 0;       // widest line, pixels
    int lineHeight = 0;  // pixels from one baseline to the next
    int height() const { return int(lines.size()) * lineHeight; }
};

}  // namespace dw
