/*
 * Runs AtlasBuilder on real PNG files and checks what it leaves on disk: an atlas picture and a
 * JSON index. Sprites are filled from Pattern and saved in a per-test folder; the pixel test reads
 * the built atlas back and computes the same formula again, so no reference pictures are needed.
 * Other tests cover failed builds, non-ASCII names and paths, and the parsing of sprite arguments,
 * which touches no files here.
 */
#include "tools/atlas/AtlasBuilder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace dw::tools {
namespace {

namespace fs = std::filesystem;

// Every pixel of every test sprite is different from its neighbours and from
// every other sprite's, so a misplaced, flipped or shifted copy shows.
Rgba Pattern(int sprite, int x, int y) {
    // The first byte tells sprites apart in steps of 20 and fits up to sprite 12 (250); sprite 13
    // would wrap to 14. The last byte stays between 56 and 255, so it is never zero. For example,
    // Pattern(1, 2, 3) is {30, 14, 33, 250}.
    return {std::uint8_t(10 + 20 * sprite), std::uint8_t((x * 7) % 256), std::uint8_t((y * 11) % 256),
            std::uint8_t(255 - (x + y) % 200)};
}

RgbaImage PatternPicture(int sprite, int width, int height) {
    RgbaImage picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.Set(x, y, Pattern(sprite, x, y));
    return picture;
}

class AtlasBuilderFiles : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep tests running at the same time in separate folders;
        // the removal below clears what an earlier run with the same id may have left.
        dir_ = fs::temp_directory_path() / ("digworks_atlas_" + std::to_string(::getpid()) + "_" + test->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path WritePattern(const std::string& file, int sprite, int width, int height) {
        const fs::path path = dir_ / file;
        std::string error;
        // ASSERT_TRUE can't be used in a function that returns a value, so a failed save fails the
        // test but the path is still returned.
        EXPECT_TRUE(PatternPicture(sprite, width, height).Save(path, error)) << error;
        return path;
    }

    fs::path dir_;
};

struct TestSprite {
    std::string name;
    int width, height;
    double pivotX, pivotY;
};

TEST_F(AtlasBuilderFiles, AtlasPixelsMatchTheIndex) {
    const std::vector<TestSprite> wanted = {
        {"button_back", 30, 20, 0.5, 0.5}, {"轮3", 17, 45, 0.5, 0.1}, {"wide bar", 90, 8, 0.0, 0.5},
        {"dot", 1, 1, 0.5, 0.5}, {"square", 33, 33, 1.0, 0.0}, {"tall", 5, 70, 0.25, 0.75},
    };
    std::vector<SpriteSource> sources;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const TestSprite& w = wanted[i];
        // The index i names the file and also picks the pattern, so the comparison below can
        // recompute the expected pixels.
        sources.push_back({w.name, WritePattern("in_" + std::to_string(i) + ".png", int(i), w.width, w.height), w.pivotX, w.pivotY});
    }
    std::string error;
    ASSERT_TRUE(AtlasBuilder::Build(sources, dir_ / "common.png", dir_ / "common.json", {}, error)) << error;

    const auto index = AtlasIndex::Read(dir_ / "common.json", error);
    ASSERT_TRUE(index) << error;
    const auto atlas = RgbaImage::Load(dir_ / "common.png", error);
    ASSERT_TRUE(atlas) << error;
    EXPECT_EQ(index->texture, "common.png");
    EXPECT_EQ(index->width, atlas->Width());
    EXPECT_EQ(index->height, atlas->Height());
    ASSERT_EQ(index->sprites.size(), wanted.size());

    std::vector<bool> covered(std::size_t(atlas->Width()) * std::size_t(atlas->Height()), false);
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const TestSprite& w = wanted[i];
        const auto it = index->sprites.find(w.name);
        ASSERT_NE(it, index->sprites.end()) << w.name;
        const AtlasSprite& s = it->second;
        EXPECT_EQ(s.width, w.width) << w.name;
        EXPECT_EQ(s.height, w.height) << w.name;
        EXPECT_DOUBLE_EQ(s.pivotX, w.pivotX) << w.name;
        EXPECT_DOUBLE_EQ(s.pivotY, w.pivotY) << w.name;
        const int sprite = int(i);
        // The sprite itself and one ring of extruded edge pixels around it.
        for (int y = -1; y <= s.height; ++y) {
            for (int x = -1; x <= s.width; ++x) {
                // Clamping maps a ring position to the nearest edge pixel: for the 30 wide
                // button_back, x = -1 expects column 0 and x = 30 expects column 29. For the 1x1
                // dot, all nine positions expect its one pixel.
                const int sx = std::clamp(x, 0, s.width - 1), sy = std::clamp(y, 0, s.height - 1);
                // Overlaps fail here too: the first byte differs between sprites, so one atlas
                // pixel can't match two of them, and even their rings must not share a pixel.
                ASSERT_EQ(atlas->At(s.x + x, s.y + y), Pattern(sprite, sx, sy))
                    << w.name << " at " << x << "," << y << " (atlas " << s.x + x << "," << s.y + y << ")";
                covered[std::size_t(s.y + y) * std::size_t(atlas->Width()) + std::size_t(s.x + x)] = true;
            }
        }
    }
    // Nothing was drawn anywhere else.
    for (int y = 0; y < atlas->Height(); ++y) {
        for (int x = 0; x < atlas->Width(); ++x) {
            if (!covered[std::size_t(y) * std::size_t(atlas->Width()) + std::size_t(x)]) {
                ASSERT_EQ(atlas->At(x, y), Rgba{}) << x << "," << y;
            }
        }
    }
}

TEST_F(AtlasBuilderFiles, UnreadableInputIsAnErrorAndLeavesNoAtlas) {
    {
        // The inner block closes the stream, so the text is written out before Build reads the
        // file.
        std::ofstream garbage(dir_ / "broken.png", std::ios::binary);
        garbage << "this is not a PNG";
    }
    const fs::path good = WritePattern("good.png", 0, 8, 8);
    struct Case {
        const char* label;
        fs::path file;
    };
    const Case cases[] = {{"not a picture", dir_ / "broken.png"}, {"missing file", dir_ / "missing.png"}, {"a folder", dir_}};
    for (const Case& c : cases) {
        // A previous good atlas must not survive as if it were up to date.
        std::string error;
        // Each case starts with a successful build, so finding out.png and out.json gone
        // afterwards proves that the failed build removed them.
        ASSERT_TRUE(AtlasBuilder::Build({{"good", good}}, dir_ / "out.png", dir_ / "out.json", {}, error)) << error;
        error.clear();
        EXPECT_FALSE(AtlasBuilder::Build({{"good", good}, {"bad", c.file}}, dir_ / "out.png", dir_ / "out.json", {}, error)) << c.label;
        EXPECT_NE(error.find("\"bad\""), std::string::npos) << c.label << ": " << error;
        EXPECT_NE(error.find(c.file.string()), std::string::npos) << c.label << ": " << error;
        EXPECT_FALSE(fs::exists(dir_ / "out.png")) << c.label;
        EXPECT_FALSE(fs::exists(dir_ / "out.json")) << c.label;
    }
}

// Both pictures are valid and differ in content, so the repeated name is the only reason left to
// refuse them.
TEST_F(AtlasBuilderFiles, DuplicateNamesAreAnError) {
    const fs::path a = WritePattern("a.png", 0, 4, 4);
    const fs::path b = WritePattern("b.png", 1, 4, 4);
    std::string error;
    EXPECT_FALSE(AtlasBuilder::Build({{"star", a}, {"star", b}}, dir_ / "out.png", dir_ / "out.json", {}, error));
    EXPECT_NE(error.find("\"star\" is given twice"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(dir_ / "out.png"));
}

TEST_F(AtlasBuilderFiles, NonAsciiPathsAndNames) {
    fs::create_directories(dir_ / "轮子");
    const fs::path picture = WritePattern("轮子/轮3.png", 2, 6, 9);
    std::string error;
    const auto source = AtlasBuilder::ParseArgument("轮3=" + picture.string() + ":0.5,0.2", error);
    ASSERT_TRUE(source) << error;
    ASSERT_TRUE(AtlasBuilder::Build({*source}, dir_ / "图集.png", dir_ / "图集.json", {}, error)) << error;
    const auto index = AtlasIndex::Read(dir_ / "图集.json", error);
    ASSERT_TRUE(index) << error;
    EXPECT_EQ(index->texture, "图集.png");
    ASSERT_EQ(index->sprites.count("轮3"), 1u);
    EXPECT_DOUBLE_EQ(index->sprites.at("轮3").pivotY, 0.2);
}

TEST(AtlasBuilderArguments, ReadsNameFileAndPivot) {
    struct Case {
        std::string argument;
        std::string name, file;
        double px, py;
    };
    // The first = ends the name, so eq keeps a=b.png in its path. The arm case takes its pivot
    // after the last colon, while odd has no numbers after its colon, so the colon stays in the
    // file name and the pivot defaults to 0.5, 0.5.
    const Case cases[] = {
        {"star=/a/star.png", "star", "/a/star.png", 0.5, 0.5},
        {"bar_fill=/a/bar.png:0,0.5", "bar_fill", "/a/bar.png", 0.0, 0.5},
        {"arm=/tmp/x:y/arm.png:0.25,1", "arm", "/tmp/x:y/arm.png", 0.25, 1.0},
        {"odd=/tmp/odd:name.png", "odd", "/tmp/odd:name.png", 0.5, 0.5},
        {"eq=/tmp/a=b.png", "eq", "/tmp/a=b.png", 0.5, 0.5},
        {"星星=/星/星星.png:1,0", "星星", "/星/星星.png", 1.0, 0.0},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto source = AtlasBuilder::ParseArgument(c.argument, error);
        ASSERT_TRUE(source) << c.argument << ": " << error;
        EXPECT_EQ(source->name, c.name) << c.argument;
        EXPECT_EQ(source->file.string(), c.file) << c.argument;
        EXPECT_DOUBLE_EQ(source->pivotX, c.px) << c.argument;
        EXPECT_DOUBLE_EQ(source->pivotY, c.py) << c.argument;
    }
}

// Covers a missing =, an empty name, an empty file with and without a pivot, and pivots outside 0
// to 1. Unlike odd:name.png above, a.png:1.5,0.5 must be refused, not read as a file name with a
// colon.
TEST(AtlasBuilderArguments, RejectsMalformedSprites) {
    for (const char* argument : {"star", "=star.png", "star=", "star=:0.5,0.5", "star=a.png:1.5,0.5", "star=a.png:0.5,-0.1"}) {
        std::string error;
        EXPECT_FALSE(AtlasBuilder::ParseArgument(argument, error)) << argument;
        EXPECT_FALSE(error.empty()) << argument;
    }
}

}  // namespace
}  // namespace dw::tools
