// What the art tools leave on disk: PNGs byte for byte as SDL_image writes
// them, and outputs that an interrupted write leaves either old or new.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"
#include "tools/atlas/AtlasIndex.h"
#include "tools/atlas/RgbaImage.h"

namespace dw::tools {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Noisy pixels, so the PNG does not compress to almost nothing.
RgbaImage Noise(int width, int height, unsigned seed) {
    RgbaImage picture(width, height);
    unsigned s = seed;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            s = s * 1664525u + 1013904223u;
            picture.Set(x, y, {std::uint8_t(s >> 24), std::uint8_t(s >> 16), std::uint8_t(s >> 8), std::uint8_t(255 - (s >> 28))});
        }
    return picture;
}

// Files in the folder besides the ones named: what a write left behind.
std::vector<std::string> Others(const fs::path& dir, const std::vector<std::string>& known) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (std::find(known.begin(), known.end(), name) == known.end()) out.push_back(name);
    }
    return out;
}

TEST(ToolOutput, SavedPngIsTheFileSdlImageWrites) {
    dwtest::TempDir dir;
    const RgbaImage picture = Noise(37, 21, 7);
    std::string error;
    ASSERT_TRUE(picture.Save(dir / "saved.png", error)) << error;

    // The same pixels written straight to a file by SDL_image, as the tools did before.
    std::vector<std::uint8_t> pixels(37 * 21 * 4);
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 37; ++x) {
            const Rgba c = picture.At(x, y);
            std::uint8_t* p = pixels.data() + (y * 37 + x) * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), 37, 21, 32, 37 * 4, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(IMG_SavePNG(s, (dir / "direct.png").c_str()), 0);
    SDL_FreeSurface(s);

    EXPECT_TRUE(Bytes(dir / "saved.png") == Bytes(dir / "direct.png"));
    const auto back = RgbaImage::Load(dir / "saved.png", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->At(36, 20), picture.At(36, 20));
    EXPECT_TRUE(Others(dir.path(), {"saved.png", "direct.png"}).empty()) << "no temporary file stays behind";
}

TEST(ToolOutput, InterruptedWritesLeaveTheOldFileWhole) {
    using Writer = std::function<bool(const fs::path&, std::string&)>;
    struct Case {
        const char* what;
        std::string file;
        Writer writeOld, writeNew;  // the new output is well past the size limit below
    };
    const RgbaImage small = Noise(8, 8, 1), big = Noise(256, 256, 2);
    AtlasIndex shortIndex, longIndex;
    shortIndex.texture = longIndex.texture = "ui.png";
    shortIndex.width = longIndex.width = shortIndex.height = longIndex.height = 512;
    shortIndex.sprites["dot"] = {0, 0, 1, 1, 0.5, 0.5};
    for (int i = 0; i < 400; ++i) longIndex.sprites["sprite_" + std::to_string(i)] = {i, i, 4, 4, 0.5, 0.5};
    const Case cases[] = {
        {"picture", "ui.png", [&](const fs::path& p, std::string& e) { return small.Save(p, e); },
         [&](const fs::path& p, std::string& e) { return big.Save(p, e); }},
        {"atlas index", "ui.json", [&](const fs::path& p, std::string& e) { return shortIndex.Write(p, e); },
         [&](const fs::path& p, std::string& e) { return longIndex.Write(p, e); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dwtest::TempDir dir;
        const fs::path target = dir / c.file;
        std::string error;
        ASSERT_TRUE(c.writeOld(target, error)) << error;
        const auto old = Bytes(target);

        const bool stopped = dwtest::StoppedAtFileSize(4096, [&] {
            Log::SetPrintToStderr(false);
            std::string e;
            c.writeNew(target, e);
        });
        ASSERT_TRUE(stopped) << "the new output is larger than the limit, so the write must be cut short";
        const auto left = Bytes(target);
        EXPECT_TRUE(left == old) << "the old output must stay untouched; it has " << left.size() << " bytes, not "
                                 << old.size();

        // And a write that is not interrupted replaces it whole.
        ASSERT_TRUE(c.writeNew(target, error)) << error;
        EXPECT_GT(Bytes(target).size(), old.size());
    }
}

}  // namespace
}  // namespace dw::tools
