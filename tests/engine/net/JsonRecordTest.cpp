// Reading and writing records by member name, with the shapes of the promotion documents.
#include "engine/net/JsonRecord.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using dw::JsonFields;
using dw::JsonRecord;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// Describe is the single list of member names that both Parse and ToJson go through. Tests build
// an Item as {11, 2, true, "Digger", {...}}, so the declaration order matters too.
struct Item {
    int AppID = 0;
    int Version = 0;
    bool RandomAd = false;
    std::string IconEnglishName;
    std::vector<std::string> tags;
    void Describe(JsonFields& f) {
        f("AppID", AppID);
        f("Version", Version);
        f("RandomAd", RandomAd);
        f("IconEnglishName", IconEnglishName);
        f("tags", tags);
    }
    // Compares all members, so a round trip that loses any one of them shows up as unequal.
    bool operator==(const Item&) const = default;
};

// Covers the member kinds a record can hold here: numbers, a colour, lists, a list of lists, a
// list of records and a nested record.
struct Config {
    int Type = 7;  // a non-zero default shows that missing members keep it
    float scale = 1.5f;
    dw::Color32 BGColor;
    std::vector<int> PosterList;
    // std::vector<bool> hands out proxy objects instead of bool&, so its elements cannot be read
    // in place the way those of PosterList can.
    std::vector<bool> flags;
    std::vector<std::vector<int>> grid;
    std::vector<Item> ADItemMessages;
    Item featured;
    // The order of these calls is the order of members in the written text; WritesBackWhatItReads
    // pins the first five, so moving one here changes that expected string.
    void Describe(JsonFields& f) {
        f("Type", Type);
        f("scale", scale);
        f("BGColor", BGColor);
        f("PosterList", PosterList);
        f("flags", flags);
        f("grid", grid);
        f("ADItemMessages", ADItemMessages);
        f("featured", featured);
    }
    // Needs operator== on Item and dw::Color32. The float is compared exactly, so a value written
    // with too few digits would fail the round trip.
    bool operator==(const Config&) const = default;
};

// A record that nests itself, to reach any depth.
struct Node {
    // A vector may be declared with the still incomplete Node as its element type, which is what
    // lets the record contain itself.
    std::vector<Node> children;
    void Describe(JsonFields& f) { f("children", children); }
};

// Type is given as 0 against a default of 7, to show that an explicit zero overwrites the default.
// The member "unknown" has no matching Describe call and must be skipped with its nested content.
TEST(JsonRecord, ReadsEveryMemberKindByName) {
    const char* text = R"({
        "Type": 0, "scale": 0.25, "unknown": {"ignored": [1, 2]},
        "BGColor": {"r": 10, "g": 20, "b": 30, "a": 40},
        "PosterList": [3, 1, 2], "flags": [true, false], "grid": [[1], [], [2, 3]],
        "ADItemMessages": [
            {"AppID": 11, "Version": 2, "RandomAd": true, "IconEnglishName": "Digger", "tags": ["a", "b"]},
            {"AppID": 12, "IconEnglishName": "挖掘机"}
        ],
        "featured": {"AppID": 99}
    })";
    std::string err;
    auto c = JsonRecord::Parse<Config>(text, &err, "AdConfig.json");
    // ASSERT rather than EXPECT, because the checks below dereference c.
    ASSERT_TRUE(c.has_value()) << err;
    EXPECT_EQ(err, "");
    EXPECT_EQ(c->Type, 0);
    // 0.25 is exact in binary, so comparing floats with EXPECT_EQ is sound here.
    EXPECT_EQ(c->scale, 0.25f);
    EXPECT_EQ(c->BGColor, (dw::Color32{10, 20, 30, 40}));
    EXPECT_EQ(c->PosterList, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(c->flags, (std::vector<bool>{true, false}));
    EXPECT_EQ(c->grid, (std::vector<std::vector<int>>{{1}, {}, {2, 3}}));
    // Stops the test before the two index accesses below if the list came out short.
    ASSERT_EQ(c->ADItemMessages.size(), 2u);
    EXPECT_EQ(c->ADItemMessages[0], (Item{11, 2, true, "Digger", {"a", "b"}}));
    // This element gave two members; Version, RandomAd and tags stay at Item's defaults of 0,
    // false and empty.
    EXPECT_EQ(c->ADItemMessages[1], (Item{12, 0, false, "挖掘机", {}}));
    EXPECT_EQ(c->featured.AppID, 99);
}

// A null member counts as missing, unlike a null inside a list, which WrongTypesSayWhere expects
// to be an error at tags[1].
TEST(JsonRecord, MissingAndNullMembersKeepDefaults) {
    auto c = JsonRecord::Parse<Config>(R"({"PosterList": null, "BGColor": {"r": 1}})");
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->Type, 7);
    EXPECT_EQ(c->scale, 1.5f);
    EXPECT_TRUE(c->PosterList.empty());
    // A partial colour is accepted: r becomes 1 and the channels not given stay at 255.
    EXPECT_EQ(c->BGColor, (dw::Color32{1, 255, 255, 255}));
    EXPECT_TRUE(JsonRecord::Parse<Config>("{}").has_value());
}

// One bad value fails the whole Parse, and the message gives document name, path from the root $
// and cause. List positions count from 0, so the fourth ADItemMessages entry is reported as [3].
TEST(JsonRecord, WrongTypesSayWhere) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The integers sit just past the edges: 2147483648 is one above the largest 32-bit int and
    // -2147483649 one below the smallest. 18446744073709551615 is the largest unsigned 64-bit
    // value; read as signed it would turn into -1 and pass the range check. The full text is
    // compared, so rewording a message means editing this table.
    const Case cases[] = {
        {R"({"ADItemMessages": [{}, {}, {}, {"AppID": "12"}]})",
         "AdConfig.json: $.ADItemMessages[3].AppID: expected integer, got string"},
        {R"({"Type": 1.5})", "AdConfig.json: $.Type: expected integer, got number 1.5"},
        {R"({"Type": 2147483648})", "AdConfig.json: $.Type: 2147483648 is out of range for integer"},
        {R"({"Type": -2147483649})", "AdConfig.json: $.Type: -2147483649 is out of range for integer"},
        {R"({"Type": 18446744073709551615})", "AdConfig.json: $.Type: 18446744073709551615 is out of range for integer"},
        {R"({"Type": true})", "AdConfig.json: $.Type: expected integer, got boolean"},
        {R"({"featured": {"RandomAd": 1}})", "AdConfig.json: $.featured.RandomAd: expected boolean, got integer"},
        {R"({"featured": {"IconEnglishName": 5}})", "AdConfig.json: $.featured.IconEnglishName: expected string, got integer"},
        {R"({"featured": {"tags": ["x", null]}})", "AdConfig.json: $.featured.tags[1]: expected string, got null"},
        {R"({"PosterList": {"0": 1}})", "AdConfig.json: $.PosterList: expected array, got object"},
        {R"({"featured": []})", "AdConfig.json: $.featured: expected object, got array"},
        {R"({"grid": [[1], [2, "3"]]})", "AdConfig.json: $.grid[1][1]: expected integer, got string"},
        {R"({"flags": [true, 0]})", "AdConfig.json: $.flags[1]: expected boolean, got integer"},
        {R"({"BGColor": {"r": 256}})", "AdConfig.json: $.BGColor.r: 256 is out of range for byte 0..255"},
        {R"({"BGColor": {"g": -1}})", "AdConfig.json: $.BGColor.g: -1 is out of range for byte 0..255"},
        {R"({"BGColor": "#ff0000"})", "AdConfig.json: $.BGColor: expected colour object {r,g,b,a}, got string"},
        {R"({"scale": "big"})", "AdConfig.json: $.scale: expected number, got string"},
        {R"({"scale": 1e300})", "AdConfig.json: $.scale: 1e+300 is out of range for float"},
        {R"([1, 2])", "AdConfig.json: $: expected object, got array"},
    };
    for (const Case& c : cases) {
        // A fresh slot per case, so a message left from the case before cannot satisfy the check.
        std::string err;
        EXPECT_FALSE(JsonRecord::Parse<Config>(c.text, &err, "AdConfig.json").has_value()) << c.text;
        EXPECT_EQ(err, c.error) << c.text;
    }
}

// These texts fail before any member is looked at, so the position is a line and column instead of
// a path. Only the prefix is compared, since the rest of the message is the parser's wording.
TEST(JsonRecord, MalformedTextSaysLineAndColumn) {
    struct Case {
        const char* text;
        const char* prefix;
    };
    const Case cases[] = {
        {"{\"Type\": 1,\n  \"PosterList\": [1, 2,]\n}", "AdConfig.json: line 2, column 23: "},
        {"{\"Type\": 1", "AdConfig.json: line 1, column 11: "},
        {"", "AdConfig.json: line 1, column 1: "},
        {"{\"IconEnglishName\": \"\xff\"}", "AdConfig.json: line 1, column "},
        {"{} trailing", "AdConfig.json: line 1, column 6: "},
    };
    for (const Case& c : cases) {
        std::string err;
        EXPECT_FALSE(JsonRecord::Parse<Config>(c.text, &err, "AdConfig.json").has_value()) << c.text;
        EXPECT_THAT(err, StartsWith(c.prefix)) << c.text;
        EXPECT_GT(err.size(), std::string(c.prefix).size()) << "the message explains the mistake";
    }
}

TEST(JsonRecord, NestingDeeperThanTheLimitIsRefused) {
    // Builds depth objects inside one another; the innermost list is empty. nested(2) gives
    // {"children":[{"children":[]}]}.
    auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += "{\"children\":[";
        for (int i = 0; i < depth; ++i) text += "]}";
        return text;
    };
    // Each level is an object and an array: 32 levels of Node are 64 brackets deep, and the
    // 65th bracket is the '{' of level 33 at column 32 * 13 + 1.
    std::string err;
    EXPECT_TRUE(JsonRecord::Parse<Node>(nested(32), &err).has_value()) << err;
    EXPECT_FALSE(JsonRecord::Parse<Node>(nested(33), &err).has_value());
    // No document name was passed to Parse, so the message starts directly with the line.
    EXPECT_EQ(err, "line 1, column 417: nesting deeper than 64 levels");

    // A hostile document is refused without recursing through it; brackets in strings do not count.
    std::string hostile(1'000'000, '[');
    // ParseValue needs no record type, so this reaches the depth limit on the text alone.
    EXPECT_FALSE(JsonRecord::ParseValue(hostile, &err).has_value());
    EXPECT_THAT(err, HasSubstr("nesting deeper than 64"));
    // The string holds 100 brackets, above the limit of 64, and ends in an escaped quote. Counting
    // must follow strings and their escapes, or this valid text would be refused.
    EXPECT_TRUE(JsonRecord::Parse<Item>("{\"IconEnglishName\": \"" + std::string(100, '[') + "\\\"\"}", &err).has_value())
        << err;
}

TEST(JsonRecord, WritesBackWhatItReads) {
    Config c;
    c.Type = 3;
    // 0.3f widened to double is about 0.30000001192, so the writer has to use the short float form
    // to produce the 0.3 expected below.
    c.scale = 0.3f;
    c.BGColor = {1, 2, 3, 4};
    c.PosterList = {5, 6};
    c.flags = {false, true};
    c.grid = {{1, 2}, {}};
    c.ADItemMessages = {Item{11, 2, true, "挖掘机", {"x"}}};
    c.featured.AppID = 8;
    const std::string text = JsonRecord::ToJson(c);
    // Pins the compact form and the member order; the remaining members are covered by reading the
    // text back.
    EXPECT_THAT(text, StartsWith(R"({"Type":3,"scale":0.3,"BGColor":{"r":1,"g":2,"b":3,"a":4},"PosterList":[5,6],"flags":[false,true])"));
    std::string err;
    auto back = JsonRecord::Parse<Config>(text, &err);
    ASSERT_TRUE(back.has_value()) << err;
    EXPECT_EQ(*back, c);
    // With an indent of 2 the members go on lines of their own, with a space after the colon.
    EXPECT_NE(JsonRecord::ToJson(c, 2).find("\n  \"Type\": 3"), std::string::npos);
}

// Leaving out the error slot must not change the result: a wrong type and cut-off text both still
// return empty.
TEST(JsonRecord, WithoutAnErrorSlotTheProblemIsLogged) {
    EXPECT_FALSE(JsonRecord::Parse<Config>(R"({"Type": "x"})").has_value());
    EXPECT_FALSE(JsonRecord::Parse<Config>("{").has_value());
}

}  // namespace
