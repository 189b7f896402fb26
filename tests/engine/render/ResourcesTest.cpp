// Pictures, sprites and atlases through the resource store: the generated
// art, sidecar pivots, atlas entries by "atlas#name", and broken files.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "RenderTestSupport.h"
#include "engine/app/Harness.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/render/Atlas.h"

using namespace dw;
using namespace dwtest;
namespace fs = std::filesystem;

namespace {

// Loads textures, sprites and atlases by path and checks both the objects that come back and the
// lines logged when something is wrong. Tests on this fixture read the content made by the build,
// or build their input in memory. PictureFiles derives from it, points the resource store at a
// folder of its own and writes good and broken files there before loading them. The search roots
// are shared by the whole process, so that fixture has to put them back after each test.
class RenderResources : public ::testing::Test {
protected:
    Harness h;
};

TEST_F(RenderResources, PictureLoadsAsTextureAndAsItsWholeSpriteWithTheSidecarPivot) {
    auto tex = Resources::Load<Texture>("Textures/scenes/title/bush");
    ASSERT_NE(tex, nullptr) << "the build makes Textures/scenes/title/bush.png";
    EXPECT_GT(tex->width(), 0);
    auto sprite = Resources::Load<Sprite>("Textures/scenes/title/bush");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, "bush");
    // Compares the pointers, not the pixels: a second copy of the same picture would fail.
    EXPECT_EQ(sprite->texture(), tex) << "the sprite shares the cached texture";
    EXPECT_EQ(sprite->rect(), (Rect{0, 0, float(tex->width()), float(tex->height())}));
    EXPECT_EQ(sprite->pivot(), (Vector2{0.5f, 0.0f})) << "from bush.sprite.json";
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), 100);
    // Size is in world units: pixels divided by pixelsPerUnit, so a picture 250 pixels wide would
    // measure 2.5.
    EXPECT_FLOAT_EQ(sprite->size().x, tex->width() / 100.0f);

    auto sky = Resources::Load<Sprite>("Textures/scenes/title/sky");
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->pivot(), (Vector2{0.5f, 0.5f})) << "no sidecar: the centre";
    EXPECT_EQ(Resources::Load<Sprite>("Textures/scenes/title/no_such_picture"), nullptr);
}

TEST_F(RenderResources, AtlasEntriesLoadByName) {
    auto atlas = Atlas::Load("Atlases/common");
    ASSERT_NE(atlas, nullptr);
    const auto names = atlas->spriteNames();
    // Callers can rely on the order of the names, whatever order the index lists them in.
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    ASSERT_NE(std::find(names.begin(), names.end(), "button_ok"), names.end());

    auto ok = Resources::Load<Sprite>("Atlases/common#button_ok");
    ASSERT_NE(ok, nullptr);
    // The "atlas#name" path and the atlas itself must hand out the same object, not two equal
    // sprites.
    EXPECT_EQ(ok, atlas->sprite("button_ok"));
    EXPECT_EQ(ok->texture(), atlas->texture());
    EXPECT_EQ(ok->name, "button_ok");
    EXPECT_GT(ok->rect().width, 0);
    // The right edge of the entry has to lie within the atlas picture.
    EXPECT_LE(ok->rect().x + ok->rect().width, float(atlas->texture()->width()));
    auto bar = Sprite::Load("Atlases/common#bar_fill");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->pivot(), (Vector2{0.0f, 0.5f})) << "the atlas index carries each sprite's pivot";

    EXPECT_EQ(Resources::Load<Sprite>("Atlases/common#no_such_sprite"), nullptr);
    EXPECT_EQ(Atlas::Load("Atlases/no_such_atlas"), nullptr);
    // A missing atlas gives null and also a log line with its path, so a mistyped name can be
    // traced.
    EXPECT_TRUE(h.LogContains("Atlases/no_such_atlas"));
}

TEST_F(RenderResources, SceneFieldsNameSpritesPicturesAndAtlasEntries) {
    // Each object covers one case: an atlas entry with its fields set, a whole picture on a
    // disabled component, an atlas entry that does not exist, and a camera.
    const char* scene = R"({"objects": [
        {"name": "a", "components": [{"type": "SpriteRenderer", "sprite": "Atlases/common#star", "color": "#FF000080",
                                       "flipX": true, "sortingLayerName": "UI", "sortingOrder": 4}]},
        {"name": "b", "components": [{"type": "SpriteRenderer", "sprite": "Textures/scenes/title/bush", "enabled": false}]},
        {"name": "c", "components": [{"type": "SpriteRenderer", "sprite": "Atlases/common#missing"}]},
        {"name": "cam", "tag": "MainCamera", "components": [{"type": "Camera", "orthographicSize": 3, "clearFlags": "Depth"}]}
    ]})";
    // The fixture's address marks who registered the scene, and UnregisterScenesOf removes it by
    // that mark. This can follow the load at once, because the loaded objects no longer need the
    // text.
    SceneManager::RegisterSceneText("sprites", scene, this);
    ASSERT_TRUE(h.LoadScene("sprites"));
    SceneManager::UnregisterScenesOf(this);

    auto* a = GameObject::Find("a")->GetComponent<SpriteRenderer>();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->sprite(), nullptr);
    EXPECT_EQ(a->sprite()->name, "star");
    // The last two digits of #FF000080 are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(a->color().a, 0.5f, 0.01f);
    EXPECT_TRUE(a->flipX);
    EXPECT_EQ(a->sortingLayerName, "UI");
    EXPECT_EQ(a->sortingOrder, 4);
    // The ID is looked up from the layer's name, so reordering the sorting layers changes this
    // number.
    EXPECT_EQ(a->sortingLayerID(), 6);
    auto* b = GameObject::Find("b")->GetComponent<SpriteRenderer>();
    EXPECT_FALSE(b->enabled());
    EXPECT_EQ(b->sprite()->name, "bush");
    // A sprite that cannot be found does not stop the load: the component is still made, with no
    // sprite, and the path is logged.
    EXPECT_TRUE(h.LogContains("no sprite at 'Atlases/common#missing'"));
    EXPECT_EQ(GameObject::Find("c")->GetComponent<SpriteRenderer>()->sprite(), nullptr);
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 3);
    EXPECT_EQ(cam->clearFlags, CameraClearFlags::Depth);

    // Copies share the sprite.
    GameObject* copy = Instantiate(a->gameObject());
    EXPECT_EQ(copy->GetComponent<SpriteRenderer>()->sprite(), a->sprite());
    EXPECT_TRUE(copy->GetComponent<SpriteRenderer>()->flipX);
}

// Gives each test an empty resource folder under the harness's data directory, for files it writes
// itself. The harness is a member of the base class, so it is already running when SetUp asks for
// that directory. While the roots point here the build's own content cannot be found.
class PictureFiles : public RenderResources {
protected:
    void SetUp() override {
        dir = fs::path(h.dataDir()) / "res";
        fs::create_directories(dir / "Textures");
        Resources::SetSearchRoots({dir.string()});
    }
    // The store's own folders again (an empty list would search nothing).
    void TearDown() override {
        // Without this, tests that run later in the same process would look for the build's
        // pictures in this test's folder.
        Resources::SetSearchRoots({Paths::ContentPath() + "/Resources", Paths::GeneratedPath() + "/Resources"});
    }
    // Here h is the picture's height and hides the harness of the same name. The folder in rel
    // must already exist.
    void WritePng(const std::string& rel, int w, int h) {
        auto t = SolidTexture(kGreen, w, h);
        ASSERT_EQ(IMG_SavePNG(t->surface(), (dir / rel).string().c_str()), 0);
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next load.
    void WriteText(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
    fs::path dir;
};

TEST_F(PictureFiles, BrokenFilesAndSidecarsAreReportedAndSkipped) {
    WritePng("Textures/good.png", 8, 4);
    WriteText("Textures/good.sprite.json", R"({"pivot": [0.25, 1]})");
    WritePng("Textures/odd_pivot.png", 8, 4);
    // One bad value spoils the pair: the 3 is not kept as x, and the sprite falls back to the
    // centre pivot.
    WriteText("Textures/odd_pivot.sprite.json", R"({"pivot": [3, "x"]})");
    WriteText("Textures/broken.png", "not a picture at all");

    auto good = Resources::Load<Sprite>("Textures/good");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->pivot(), (Vector2{0.25f, 1.0f}));
    EXPECT_EQ(good->texture()->GetPixel(1, 1), kGreen);
    // Columns run from 0 to 7 in a picture 8 wide, so 8 is the first one outside and reads as
    // transparent black.
    EXPECT_EQ(good->texture()->GetPixel(8, 0), (Color32{0, 0, 0, 0})) << "outside the picture";

    auto odd = Resources::Load<Sprite>("Textures/odd_pivot");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->pivot(), (Vector2{0.5f, 0.5f}));
    EXPECT_TRUE(h.LogContains("odd_pivot.sprite.json: expected {\"pivot\": [px, py]}"));

    EXPECT_EQ(Resources::Load<Texture>("Textures/broken"), nullptr);
    EXPECT_TRUE(h.LogContains("broken.png"));
}

TEST_F(PictureFiles, AtlasIndexThatPointsOutsideItsFolderOrPictureIsRefused) {
    // SetUp makes only the Textures folder.
    fs::create_directories(dir / "Atlases");
    WritePng("Atlases/ui.png", 64, 32);
    // The picture is 64 wide, and too_wide would end at 40 + 32 = 72. Bad entries are dropped one
    // by one, so "ok" still loads.
    WriteText("Atlases/ui.json", R"({"texture": "ui.png", "width": 64, "height": 32, "sprites": {
        "ok": {"x": 0, "y": 0, "w": 32, "h": 32, "pivot": [0.5, 0.5]},
        "too_wide": {"x": 40, "y": 0, "w": 32, "h": 32},
        "not_numbers": {"x": "a", "y": 0, "w": 1, "h": 1}}})");
    // A texture path that leaves the index's folder refuses the whole atlas, not just an entry.
    WriteText("Atlases/escape.json", R"({"texture": "../Textures/x.png", "sprites": {}})");
    WriteText("Atlases/garbage.json", "{ this is not json");

    auto ui = Atlas::Load("Atlases/ui");
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->spriteNames(), std::vector<std::string>{"ok"});
    EXPECT_TRUE(h.LogContains("sprite 'too_wide'"));
    EXPECT_TRUE(h.LogContains("sprite 'not_numbers'"));
    EXPECT_EQ(Atlas::Load("Atlases/escape"), nullptr);
    EXPECT_TRUE(h.LogContains("must be a file name beside the index"));
    EXPECT_EQ(Atlas::Load("Atlases/garbage"), nullptr);
    EXPECT_TRUE(h.LogContains("not an atlas index"));
    EXPECT_EQ(Resources::Load<Sprite>("Atlases/ui#ok")->rect(), (Rect{0, 0, 32, 32}));
}

TEST_F(RenderResources, TexturesFromBytes) {
    const uint8_t px[8] = {10, 20, 30, 40, 50, 60, 70, 80};
    auto t = Texture::FromRGBA(2, 1, px);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetPixel(0, 0), (Color32{10, 20, 30, 40}));
    EXPECT_EQ(t->GetPixel(1, 0), (Color32{50, 60, 70, 80}));
    EXPECT_EQ(Texture::FromRGBA(0, 5, px), nullptr);
    // The array holds 8 bytes and this width would need 400,000, so the size has to be refused
    // before any pixel is read.
    EXPECT_EQ(Texture::FromRGBA(100000, 1, px), nullptr);
    EXPECT_EQ(Texture::White()->GetPixel(0, 0), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(Sprite::Create(nullptr, {0, 0, 1, 1}), nullptr);
}

}  // namespace
