/*
 * Packs fixed and pseudo-random size lists and judges the geometry of the result instead of exact
 * positions, so the packing strategy may change while these tests still hold. The parameterized
 * suite sends each case through the packer and then through one shared layout check. Separate
 * tests pin how tight the packing is, that it repeats, and which message a refused input gives.
 */
#include "tools/atlas/AtlasPacker.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace dw::tools {
namespace {

// Clearing the lowest set bit leaves zero only for a power of two: 64 & 63 is 0, but 96 & 95 is
// 64. Zero would pass that test too, so it is excluded first.
bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

// Checks the layout a packer returned: every rect keeps its size, stays half a
// padding away from the atlas edge, and is a full padding away from every other.
void ExpectValidLayout(const std::vector<AtlasSize>& sizes, const AtlasLayout& layout, int padding) {
    // The loops index both lists with the same i, so a count mismatch has to stop here. The
    // assertion leaves only this helper, not the calling test.
    ASSERT_EQ(layout.rects.size(), sizes.size());
    EXPECT_TRUE(IsPowerOfTwo(layout.width)) << layout.width;
    EXPECT_TRUE(IsPowerOfTwo(layout.height)) << layout.height;
    // Integer division rounds down, so an odd padding of 3 asks for 1 pixel at the edge but still
    // 3 between rects.
    const int inset = padding / 2;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const AtlasRect& r = layout.rects[i];
        EXPECT_EQ(r.width, sizes[i].width) << "rect " << i;
        EXPECT_EQ(r.height, sizes[i].height) << "rect " << i;
        EXPECT_GE(r.x, inset) << "rect " << i;
        EXPECT_GE(r.y, inset) << "rect " << i;
        EXPECT_LE(r.x + r.width + inset, layout.width) << "rect " << i;
        EXPECT_LE(r.y + r.height + inset, layout.height) << "rect " << i;
        for (std::size_t j = i + 1; j < sizes.size(); ++j) {
            const AtlasRect& o = layout.rects[j];
            // A gap on one axis is enough. With padding 2, a rect at x 1 of width 62 ends at 63,
            // so a neighbour to its right may start at 65.
            const bool apart = r.x + r.width + padding <= o.x || o.x + o.width + padding <= r.x ||
                               r.y + r.height + padding <= o.y || o.y + o.height + padding <= r.y;
            EXPECT_TRUE(apart) << "rects " << i << " and " << j << " are closer than " << padding << " px";
        }
    }
}

struct PackCase {
    // Becomes the test's name suffix, so it must be unique in the suite and hold only letters,
    // digits and underscores.
    std::string label;
    std::vector<AtlasSize> sizes;
    int padding;
};

// Sides run from 1 to maxSide inclusive. A fixed seed repeats the same list on each run, though
// another standard library may draw different sizes from it.
std::vector<AtlasSize> RandomSizes(unsigned seed, int count, int maxSide) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> side(1, maxSide);
    std::vector<AtlasSize> sizes;
    for (int i = 0; i < count; ++i) sizes.push_back({side(rng), side(rng)});
    return sizes;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PackCase. Failures then show the label instead of raw bytes.
void PrintTo(const PackCase& c, std::ostream* os) { *os << c.label; }

class AtlasPackerCases : public ::testing::TestWithParam<PackCase> {};

TEST_P(AtlasPackerCases, EveryRectFitsWithoutOverlap) {
    const PackCase& c = GetParam();
    std::string error;
    const auto layout = AtlasPacker::Pack(c.sizes, {c.padding, 8192}, error);
    ASSERT_TRUE(layout) << error;
    ExpectValidLayout(c.sizes, *layout, c.padding);
}

INSTANTIATE_TEST_SUITE_P(Layouts, AtlasPackerCases,
    ::testing::Values(
        PackCase{"single_pixel", {{1, 1}}, 2},
        PackCase{"equal_squares", std::vector<AtlasSize>(40, {120, 120}), 2},
        PackCase{"ui_like", {{900, 560}, {800, 60}, {774, 34}, {120, 120}, {120, 120}, {120, 120}, {16, 16}, {32, 32}, {64, 64}}, 2},
        PackCase{"tall_and_wide", {{4, 700}, {700, 4}, {3, 3}, {350, 350}, {5, 690}}, 2},
        PackCase{"random_small", RandomSizes(7, 120, 40), 2},
        PackCase{"random_mixed", RandomSizes(11, 60, 300), 2},
        PackCase{"odd_padding", RandomSizes(3, 50, 64), 3},
        PackCase{"no_padding", RandomSizes(5, 50, 64), 0}),
    [](const auto& info) { return info.param.label; });

TEST(AtlasPacker, KeepsTheAtlasSmall) {
    // 16 cells of 62+2 fill 256x256 exactly; a packer that wastes a row needs 256x512.
    std::string error;
    // The empty braces take the default options, so the 64-pixel cell, four to a side in 256,
    // depends on a default padding of 2.
    const auto layout = AtlasPacker::Pack(std::vector<AtlasSize>(16, {62, 62}), {}, error);
    ASSERT_TRUE(layout) << error;
    EXPECT_EQ(layout->width, 256);
    EXPECT_EQ(layout->height, 256);
}

TEST(AtlasPacker, SameInputGivesSameLayout) {
    const auto sizes = RandomSizes(42, 80, 100);
    std::string error;
    const auto a = AtlasPacker::Pack(sizes, {}, error);
    const auto b = AtlasPacker::Pack(sizes, {}, error);
    ASSERT_TRUE(a && b) << error;
    ASSERT_EQ(a->rects.size(), b->rects.size());
    for (std::size_t i = 0; i < a->rects.size(); ++i) {
        EXPECT_EQ(a->rects[i].x, b->rects[i].x);
        EXPECT_EQ(a->rects[i].y, b->rects[i].y);
    }
}

TEST(AtlasPacker, RejectsWhatCannotBePacked) {
    struct Bad {
        const char* label;
        std::vector<AtlasSize> sizes;
        int maxSide;
        const char* errorMentions;
    };
    // Sprite numbers in messages count from zero. The 255-wide sprite is refused because 255 + 2
    // padding is 257, over the limit of 256. Twenty 100x100 sprites need 200000 pixels, while a
    // 256x256 atlas has 65536.
    const Bad cases[] = {
        {"nothing", {}, 8192, "no sprites"},
        {"zero width", {{10, 10}, {0, 5}}, 8192, "sprite 1"},
        {"negative height", {{3, -1}}, 8192, "sprite 0"},
        {"wider than the atlas", {{255, 10}}, 256, "larger than"},
        {"too many", std::vector<AtlasSize>(20, {100, 100}), 256, "do not fit"},
    };
    for (const Bad& c : cases) {
        std::string error;
        const auto layout = AtlasPacker::Pack(c.sizes, {2, c.maxSide}, error);
        EXPECT_FALSE(layout) << c.label;
        EXPECT_NE(error.find(c.errorMentions), std::string::npos) << c.label << ": " << error;
    }
}

}  // namespace
}  // namespace dw::tools
