// Pictures read their size when loaded and their pixels when first used; a
// picture that can read them again lets them go after a scene switch that did
// not draw it, and reads the same pixels back when drawn again.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "RenderTestSupport.h"
#include "engine/app/Harness.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/render/Atlas.h"

using namespace dw;
using namespace dwtest;
namespace fs = std::filesystem;

namespace {

// Every pixel of a texture, rows top to bottom.
std::vector<Color32> Pixels(const Texture& t) {
    std::vector<Color32> out;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) out.push_back(t.GetPixel(x, y));
    return out;
}

std::vector<uint8_t> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PicturePixels : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(h.dataDir()) / "res";
        fs::create_directories(dir / "Textures");
        Resources::SetSearchRoots({dir.string()});
    }
    void TearDown() override {
        Resources::SetSearchRoots({Paths::ContentPath() + "/Resources", Paths::GeneratedPath() + "/Resources"});
    }
    // A picture with a different colour in every pixel, so that a wrong row or column shows.
    void WritePicture(const std::string& rel, int w, int hgt, bool jpeg = false) {
        std::vector<uint8_t> px(size_t(w) * hgt * 4);
        for (int y = 0; y < hgt; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = &px[(size_t(y) * w + x) * 4];
                p[0] = uint8_t(x * 7);
                p[1] = uint8_t(y * 11);
                p[2] = uint8_t(x + y);
                p[3] = jpeg ? 255 : uint8_t(128 + x % 128);
            }
        auto t = Texture::FromRGBA(w, hgt, px.data());
        ASSERT_NE(t, nullptr);
        const std::string file = (dir / rel).string();
        ASSERT_EQ(jpeg ? IMG_SaveJPG(t->surface(), file.c_str(), 95) : IMG_SavePNG(t->surface(), file.c_str()), 0);
    }
    Harness h;
    fs::path dir;
};

TEST_F(PicturePixels, FilesAndBundleEntriesReadTheirSizeFirstAndPixelsOnFirstUse) {
    WritePicture("Textures/wide.png", 40, 10);
    WritePicture("Textures/photo.jpg", 24, 16, true);
    const auto eager = Texture::LoadFile((dir / "Textures/wide.png").string());
    ASSERT_NE(eager, nullptr);

    struct Case {
        const char* what;
        std::shared_ptr<Texture> texture;
        int w, h;
    };
    const Case cases[] = {
        {"png file", Resources::Load<Texture>("Textures/wide"), 40, 10},
        {"jpeg file", Resources::Load<Texture>("Textures/photo"), 24, 16},
        {"png bundle entry",
         std::dynamic_pointer_cast<Texture>(Resources::LoadFromBytes("texture", ReadBytes(dir / "Textures/wide.png"), "Textures/wide")),
         40, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.texture, nullptr);
        EXPECT_TRUE(c.texture->rereadable());
        EXPECT_FALSE(c.texture->decoded()) << "nothing decoded before it is used";
        EXPECT_EQ(c.texture->width(), c.w);
        EXPECT_EQ(c.texture->height(), c.h);
        auto sprite = c.texture->fullSprite();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->rect(), (Rect{0, 0, float(c.w), float(c.h)})) << "the sprite needs only the size";
        EXPECT_FALSE(c.texture->decoded());

        const size_t before = Texture::PixelBytes();
        ASSERT_NE(c.texture->surface(), nullptr);
        EXPECT_TRUE(c.texture->decoded());
        EXPECT_EQ(Texture::PixelBytes() - before, size_t(c.w) * c.h * 4);
    }
    // Decoded later, the same pixels as decoded at once.
    EXPECT_EQ(Pixels(*cases[0].texture), Pixels(*eager));
    EXPECT_EQ(Pixels(*cases[2].texture), Pixels(*eager));
}

TEST_F(PicturePixels, ReleasedPixelsComeBackTheSameWhenUsedAgain) {
    WritePicture("Textures/a.png", 33, 17);
    auto a = Resources::Load<Texture>("Textures/a");
    ASSERT_NE(a, nullptr);
    const auto first = Pixels(*a);
    const size_t held = Texture::PixelBytes();
    const bool opaque = a->opaque();

    EXPECT_TRUE(a->ReleasePixels());
    EXPECT_FALSE(a->decoded());
    EXPECT_EQ(held - Texture::PixelBytes(), size_t(33) * 17 * 4);
    EXPECT_EQ(Pixels(*a), first);
    EXPECT_EQ(a->opaque(), opaque);
    EXPECT_EQ(Texture::PixelBytes(), held);

    // A picture made from pixels in memory has nowhere to read them again: it keeps them.
    auto solid = SolidTexture(kGreen, 8, 8);
    EXPECT_FALSE(solid->rereadable());
    EXPECT_FALSE(solid->ReleasePixels());
    EXPECT_EQ(solid->GetPixel(3, 3), kGreen);
}

TEST_F(PicturePixels, ASceneSwitchLetsGoOfPicturesTheNewSceneDidNotUse) {
    WritePicture("Textures/kept.png", 20, 20);
    WritePicture("Textures/left.png", 30, 30);
    auto kept = Resources::Load<Texture>("Textures/kept");
    auto left = Resources::Load<Texture>("Textures/left");
    auto solid = SolidTexture(kGreen, 8, 8);
    ASSERT_NE(kept->surface(), nullptr);
    ASSERT_NE(left->surface(), nullptr);

    Texture::BeginSceneUse();
    ASSERT_NE(kept->surface(), nullptr);  // drawn by the new scene
    EXPECT_EQ(Texture::ReleaseIdlePixels(), size_t(30) * 30 * 4);
    EXPECT_TRUE(kept->decoded());
    EXPECT_FALSE(left->decoded());
    EXPECT_TRUE(solid->decoded()) << "pixels that cannot be read again stay";
    EXPECT_EQ(Texture::ReleaseIdlePixels(), 0u) << "nothing more is idle";
}

TEST_F(PicturePixels, APictureThatCannotBeDecodedIsReportedOnceAndDrawsNothing) {
    WritePicture("Textures/whole.png", 16, 16);
    auto bytes = ReadBytes(dir / "Textures/whole.png");
    bytes.resize(40);  // the header and its size survive, the pixels do not
    std::ofstream(dir / "Textures/cut.png", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));

    auto cut = Resources::Load<Texture>("Textures/cut");
    ASSERT_NE(cut, nullptr) << "its size reads";
    EXPECT_EQ(cut->width(), 16);
    EXPECT_EQ(cut->surface(), nullptr);
    EXPECT_EQ(cut->surface(), nullptr);
    EXPECT_EQ(cut->GetPixel(1, 1), (Color32{0, 0, 0, 0}));
    EXPECT_FALSE(cut->opaque());
    EXPECT_EQ(h.CountLog("cut.png"), 1) << "one line naming the file, not one a frame";
}

// Two scenes that draw a picture of their own and one they share, switched back
// and forth: the pixels held settle at what the scene on screen draws.
TEST(PicturePixelsAcrossScenes, SwitchingScenesHoldsOnlyWhatTheCurrentOneDraws) {
    EngineOptions options;
    options.offscreen = true;  // draws every frame, as a window does
    options.width = 320;
    options.height = 180;
    Harness h(options);
    const fs::path dir = fs::path(h.dataDir()) / "res";
    fs::create_directories(dir / "Textures");
    auto write = [&](const std::string& name, int side) {
        auto t = SolidTexture(kGreen, side, side);
        ASSERT_EQ(IMG_SavePNG(t->surface(), (dir / ("Textures/" + name + ".png")).string().c_str()), 0);
    };
    write("shared", 40);
    write("one", 64);
    write("two", 96);
    Resources::SetSearchRoots({dir.string()});
    auto scene = [](const std::string& own) {
        return R"({"objects": [
            {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
             "components": [{"type": "Camera", "orthographicSize": 1}]},
            {"name": "Shared", "components": [{"type": "SpriteRenderer", "sprite": "Textures/shared"}]},
            {"name": "Own", "components": [{"type": "SpriteRenderer", "sprite": "Textures/)" + own + R"("}]}]})";
    };
    SceneManager::RegisterSceneText("one", scene("one"), nullptr);
    SceneManager::RegisterSceneText("two", scene("two"), nullptr);

    // Held for the whole run, as the atlas cache holds its pictures: only letting go of pixels helps.
    const auto held = {Resources::Load<Texture>("Textures/shared"), Resources::Load<Texture>("Textures/one"),
                       Resources::Load<Texture>("Textures/two")};
    for (const auto& t : held) ASSERT_NE(t, nullptr);
    const size_t base = Texture::PixelBytes();
    const size_t shared = 40 * 40 * 4, one = 64 * 64 * 4, two = 96 * 96 * 4;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(h.LoadScene("one"));
        h.Step(5);
        EXPECT_EQ(Texture::PixelBytes() - base, shared + one);
        ASSERT_TRUE(h.LoadScene("two"));
        h.Step(5);
        EXPECT_EQ(Texture::PixelBytes() - base, shared + two);
    }
    Resources::SetSearchRoots({Paths::ContentPath() + "/Resources", Paths::GeneratedPath() + "/Resources"});
}

}  // namespace
