// Text: line breaking (pure, with a fake measure), then the real font:
// measuring grows with narrower wraps, Chinese renders, rich-text tags take no room.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/app/Harness.h"
#include "engine/render/Font.h"
#include "engine/render/TextLabel.h"
#include "engine/render/TextLayout.h"

using namespace dw;
using namespace dwtest;

namespace {

// Every code point is 10 pixels wide.
int TenPerChar(const std::string& s) {
    int n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx, so skipping them counts one per character:
    // the three bytes of "挖" add 1 to n, and "dig 挖" measures 50.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n * 10;
}

std::vector<std::string> Lines(const TextLayout& l) {
    std::vector<std::string> out;
    for (const auto& line : l.lines) out.push_back(line.plain);
    return out;
}

// A wrap of 0 means no width limit, so such a case breaks only at newlines.
struct BreakCase {
    const char* name;
    const char* text;
    float wrap;
    std::vector<std::string> lines;
};

class LineBreaking : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaking, BreaksWhereExpected) {
    const auto& c = GetParam();
    // The last argument is the line height, so the expected height below is 12 per line, blank
    // lines included: "a\n\nb" must come to 36.
    const TextLayout l = TextLayout::Build(c.text, false, c.wrap, TenPerChar, 12);
    EXPECT_EQ(Lines(l), c.lines);
    EXPECT_EQ(l.height(), int(c.lines.size()) * 12);
}

// The limit is inclusive: "aaa bbb" is 70 wide and stays whole at a wrap of 70. At 75 the third
// word would make 110, so the line breaks before it and the space at the break belongs to neither
// line. A word with no break point is cut at the last character that fits, four at a wrap of 40.
INSTANTIATE_TEST_SUITE_P(
    Text, LineBreaking,
    ::testing::Values(BreakCase{"NoWrap", "aaa bbb ccc", 0, {"aaa bbb ccc"}},
                      BreakCase{"AtSpaces", "aaa bbb ccc", 75, {"aaa bbb", "ccc"}},
                      BreakCase{"ExactFit", "aaa bbb", 70, {"aaa bbb"}},
                      BreakCase{"NewlinesAlwaysBreak", "a\n\nb", 0, {"a", "", "b"}},
                      BreakCase{"LongWordIsCut", "abcdefghij", 40, {"abcd", "efgh", "ij"}},
                      BreakCase{"ChineseBreaksBetweenCharacters", "挖掘机开过来了", 30, {"挖掘机", "开过来", "了"}},
                      BreakCase{"MixedScripts", "dig 挖掘机", 50, {"dig 挖", "掘机"}},
                      BreakCase{"EmptyIsOneLine", "", 100, {""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichText, ColourTagsMakeRunsAndTakeNoRoom) {
    // The third argument turns tag parsing on. The colour is read as RRGGBBAA and must end with
    // its closing tag, so the run after "err" has no colour of its own.
    const TextLayout l = TextLayout::Build("<color=#A90404FF>err</color> ok <b>x</b> <nope>", true, 0, TenPerChar, 12);
    ASSERT_EQ(l.lines.size(), 1u);
    EXPECT_EQ(l.lines[0].plain, "err ok x <nope>") << "known tags vanish, unknown ones stay as text";
    ASSERT_GE(l.lines[0].runs.size(), 2u);
    EXPECT_TRUE(l.lines[0].runs[0].hasColor);
    EXPECT_EQ(l.lines[0].runs[0].color, (Color32{0xA9, 0x04, 0x04, 0xFF}));
    EXPECT_EQ(l.lines[0].runs[0].text, "err");
    EXPECT_FALSE(l.lines[0].runs[1].hasColor);
    const TextLayout plain = TextLayout::Build("<color=red>err</color>", false, 0, TenPerChar, 12);
    EXPECT_EQ(plain.lines[0].plain, "<color=red>err</color>") << "plain text shows tags";
}

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip raised in SetUp also keeps the test body from running, so a machine without the
        // font reports skipped tests instead of failures.
        if (!Font::Available()) GTEST_SKIP() << "no font at " << Font::FilePath() << "; install fonts-wqy-microhei";
    }
    Harness h;
};

TEST_F(FontTest, MeasureGrowsTallerAsTheWrapNarrows) {
    const std::string text = "The digger drives over the bridge and picks up every gem it finds on the way.";
    const Vector2 one = Font::Measure(text, 20);
    const Vector2 wide = Font::Measure(text, 20, 400);
    const Vector2 narrow = Font::Measure(text, 20, 150);
    // The other checks depend on this one: unless the single line is wider than 400, wrapping at
    // 400 would not add a line.
    EXPECT_GT(one.x, 400);
    EXPECT_FLOAT_EQ(one.y, Font::LineHeight(20));
    EXPECT_LE(wide.x, 400);
    EXPECT_GT(wide.y, one.y);
    EXPECT_LE(narrow.x, 150);
    EXPECT_GT(narrow.y, wide.y);
    // The factor is 1.8 and not 2 because glyph widths need not scale exactly with the size.
    EXPECT_GT(Font::Measure(text, 40).x, one.x * 1.8f) << "twice the size, about twice as wide";
    // Empty text has no width but still takes one line, matching the single empty line the layout
    // builds for it.
    EXPECT_EQ(Font::Measure("", 20).x, 0);
    EXPECT_EQ(Font::Measure("", 20).y, Font::LineHeight(20));
}

TEST_F(FontTest, ChineseRendersAndWraps) {
    const std::string text = "挖掘机开过小桥，把宝石装进卡车里。";
    const Vector2 m = Font::Measure(text, 24);
    EXPECT_GT(m.x, 24 * 10) << "one em or so per character";
    // At about 24 pixels a character, four fit in 100, so the 17 characters need about five lines;
    // asking for more than three leaves room for other font metrics.
    EXPECT_GT(Font::Measure(text, 24, 100).y, 3 * Font::LineHeight(24));
    auto tex = Font::Render(text, 24, 0, TextAlign::Left);
    ASSERT_NE(tex, nullptr);
    // The texture must be as wide as the measured text, since callers may place it by the
    // measurement.
    EXPECT_EQ(tex->width(), int(m.x));
    // Only pixels more than half opaque count, which leaves out the faint edges of the glyphs.
    int ink = 0;
    for (int y = 0; y < tex->height(); ++y)
        for (int x = 0; x < tex->width(); ++x) ink += tex->GetPixel(x, y).a > 128;
    EXPECT_GT(ink, 200) << "glyphs, not empty boxes";
}

TEST_F(FontTest, RichTextColoursRunsAndTagsTakeNoRoom) {
    EXPECT_EQ(Font::Measure("<color=#FF0000FF>abc</color>", 20, 0, true).x, Font::Measure("abc", 20).x);
    auto tex = Font::Render("<color=#FF0000FF>HH</color>", 30, 0, TextAlign::Left, true, Color::White());
    ASSERT_NE(tex, nullptr);
    int red = 0;
    for (int y = 0; y < tex->height(); ++y)
        for (int x = 0; x < tex->width(); ++x) {
            const Color32 c = tex->GetPixel(x, y);
            // The base colour is white, so a run that missed its tag would have high green and
            // fail this test.
            red += c.a > 200 && c.r > 200 && c.g < 60;
        }
    EXPECT_GT(red, 20);
    // Nothing is rendered for empty text even though it measures one line high, so a caller has to
    // check for null.
    EXPECT_EQ(Font::Render("", 20, 0, TextAlign::Left), nullptr);
}

TEST_F(FontTest, WorldLabelIsDrawnWhereItsBoundsSay) {
    MainCamera();
    auto* go = GameObject::Create("caption");
    go->transform()->setPosition({-3, 2, 0});
    auto* label = go->AddComponent<TextLabel>();
    label->text = "挖掘机 Digger";
    label->fontSize = 60;  // 0.6 units at 100 pixels per unit
    label->alignment = TextAlign::Left;
    label->color = {1, 1, 0, 1};
    // The label is fully set up before the step, and its bounds and visibility are read after it.
    h.Step();
    const Bounds b = label->bounds();
    EXPECT_NEAR(b.min.x, -3, 1e-3) << "left aligned: starts at the position";
    EXPECT_NEAR(b.center().y, 2, 1e-3) << "centred vertically";
    EXPECT_NEAR(b.size().y, Font::LineHeight(60) / 100, 1e-3);
    EXPECT_TRUE(label->isVisible());

    auto shot = RenderScreen();
    Camera* cam = Camera::main();
    const Vector3 lo = cam->WorldToScreenPoint(b.min), hi = cam->WorldToScreenPoint(b.max);
    int inside = 0, outside = 0;
    for (int y = 0; y < shot->h; ++y)
        for (int x = 0; x < shot->w; ++x) {
            const Color32 c = PixelAt(shot.get(), x, y);
            // Yellow text is picked out by high red and green together. This works only while the
            // background stays below 128 in one of them, otherwise background pixels would count
            // as outside.
            if (c.r < 128 || c.g < 128) continue;
            // Surface rows run downwards while the projected y runs upwards, so row 0 becomes
            // shot->h. The bounds are then widened by one pixel for rounding and soft edges.
            const float sy = float(shot->h - y);
            const bool in = x >= lo.x - 1 && x <= hi.x + 1 && sy >= lo.y - 1 && sy <= hi.y + 1;
            (in ? inside : outside)++;
        }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
}

}  // namespace
