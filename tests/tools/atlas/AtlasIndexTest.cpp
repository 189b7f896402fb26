/*
 * Takes an atlas index through its JSON text in both directions, without touching a file. One test
 * builds an index in memory, writes it and parses the text back, while others look at the written
 * text or feed bad input to the writer and the parser. Both calls report failure as an empty
 * result plus a message in the caller's error string, so the failure tests check the two together.
 */
#include "tools/atlas/AtlasIndex.h"

#include <gtest/gtest.h>

#include <string>

namespace dw::tools {
namespace {

TEST(AtlasIndex, RoundTripsThroughJson) {
    AtlasIndex index;
    index.texture = "common.png";
    index.width = 256;
    index.height = 128;
    index.sprites["panel"] = {1, 1, 200, 100, 0.5, 0.5};
    // A non-ASCII name checks that UTF-8 keys survive the trip. The pivots 0.0 and 1.0 differ, so
    // swapped axes would show.
    index.sprites["要离开游戏吗"] = {203, 1, 40, 20, 0.0, 1.0};
    std::string error;
    const auto text = index.ToJson(error);
    ASSERT_TRUE(text) << error;
    const auto back = AtlasIndex::Parse(*text, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->texture, "common.png");
    EXPECT_EQ(back->width, 256);
    EXPECT_EQ(back->height, 128);
    ASSERT_EQ(back->sprites.size(), 2u);
    const AtlasSprite& s = back->sprites.at("要离开游戏吗");
    EXPECT_EQ(s.x, 203);
    EXPECT_EQ(s.y, 1);
    EXPECT_EQ(s.width, 40);
    EXPECT_EQ(s.height, 20);
    EXPECT_DOUBLE_EQ(s.pivotX, 0.0);
    EXPECT_DOUBLE_EQ(s.pivotY, 1.0);
}

TEST(AtlasIndex, WritesTheDocumentedFieldNames) {
    AtlasIndex index{"a.png", 4, 4, {{"dot", {1, 2, 2, 1, 0.25, 0.5}}}};
    std::string error;
    const auto text = index.ToJson(error);
    ASSERT_TRUE(text) << error;
    // The fragments include the space after the colon, so the writer's spacing is checked along
    // with its keys. Sprites use "w" and "h", while the atlas itself uses "width" and "height".
    for (const char* field : {"\"texture\": \"a.png\"", "\"width\": 4", "\"height\": 4", "\"sprites\"", "\"dot\"", "\"x\": 1",
                              "\"y\": 2", "\"w\": 2", "\"h\": 1", "\"pivot\""})
        EXPECT_NE(text->find(field), std::string::npos) << field << " in " << *text;
}

TEST(AtlasIndex, InvalidUtf8NameIsAnErrorNotACrash) {
    // The byte 0xFF never occurs in UTF-8, so this name has no valid JSON string form.
    AtlasIndex index{"a.png", 4, 4, {{std::string("bad\xff"), {0, 0, 1, 1}}}};
    std::string error;
    EXPECT_FALSE(index.ToJson(error));
    EXPECT_FALSE(error.empty());
}

TEST(AtlasIndex, RejectsBrokenIndexes) {
    struct Case {
        const char* label;
        const char* json;
        const char* errorMentions;
    };
    // In "sprite outside" the right edge is 2 + 3 = 5, past the width of 4. "bad pivot" gives one
    // number where two are needed.
    const Case cases[] = {
        {"not json", "{", "not a JSON object"},
        {"array", "[]", "not a JSON object"},
        {"no texture", R"({"width": 4, "height": 4, "sprites": {}})", "texture"},
        {"texture elsewhere", R"({"texture": "../secret.png", "width": 4, "height": 4, "sprites": {}})", "bare file name"},
        {"texture absolute", R"({"texture": "/etc/a.png", "width": 4, "height": 4, "sprites": {}})", "bare file name"},
        {"fractional width", R"({"texture": "a.png", "width": 4.5, "height": 4, "sprites": {}})", "width"},
        {"no sprites", R"({"texture": "a.png", "width": 4, "height": 4})", "sprites"},
        {"sprite outside", R"({"texture": "a.png", "width": 4, "height": 4, "sprites": {"s": {"x": 2, "y": 0, "w": 3, "h": 1}}})",
         "inside"},
        {"negative x", R"({"texture": "a.png", "width": 4, "height": 4, "sprites": {"s": {"x": -1, "y": 0, "w": 1, "h": 1}}})",
         "\"x\""},
        {"bad pivot", R"({"texture": "a.png", "width": 4, "height": 4, "sprites": {"s": {"x": 0, "y": 0, "w": 1, "h": 1, "pivot": [1]}}})",
         "pivot"},
    };
    for (const Case& c : cases) {
        // A fresh string per case keeps an earlier message from satisfying a later check.
        std::string error;
        EXPECT_FALSE(AtlasIndex::Parse(c.json, error)) << c.label;
        EXPECT_NE(error.find(c.errorMentions), std::string::npos) << c.label << ": " << error;
    }
}

}  // namespace
}  // namespace dw::tools
