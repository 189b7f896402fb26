#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <memory>

#include "UITestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"

using namespace dw;

namespace {

struct Pixels {
    SDL_Surface* s = nullptr;
    explicit Pixels(const std::string& file) {
        if (SDL_Surface* raw = IMG_Load(file.c_str())) {
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Pixels() { SDL_FreeSurface(s); }
    // Top-left pixel coordinates, as the picture is stored.
    Color32 At(int x, int y) const {
        const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

GameObject* Quad(const std::string& name, GameObject* parent, Vector3 pos, int w, int h, Color color, int depth = 0) {
    GameObject* go = uitest::MakeChild(name, parent, pos);
    auto* s = go->AddComponent<UISprite>();
    s->spriteName = "white";
    s->width = w;
    s->height = h;
    s->color = color;
    s->depth = depth;
    return go;
}

TEST(UIScreenshot, WidgetsAreDrawnWhereTheyBelongOverTheWorld) {
    const std::string file = std::string(DIGWORKS_BINARY_DIR) + "/ui_screenshot.png";
    std::filesystem::remove(file);
    EngineOptions o;
    o.screenshots = {{0.1f, file}};
    Harness h(o);
    UIRoot* root = uitest::MakeRoot();
    GameObject* r = root->gameObject();

    // The atlas's OK button at its own size, left of centre and up (screen centre 340, 260).
    GameObject* ok = uitest::MakeChild("ok", r, {-300, 100, 0});
    auto* okSprite = ok->AddComponent<UISprite>();
    okSprite->spriteName = "button_ok";
    okSprite->MakePixelPerfect();

    Quad("red", r, {300, -150, 0}, 200, 100, {1, 0, 0, 1});
    // Depth decides the overlap: blue (2) over yellow (1), whatever the hierarchy order.
    Quad("blue", r, {0, -250, 0}, 100, 60, {0, 0, 1, 1}, 2);
    Quad("yellow", r, {30, -250, 0}, 100, 60, {1, 1, 0, 1}, 1);
    // Half alpha in a half-alpha panel: a quarter of white over black.
    GameObject* faded = uitest::MakeChild("faded", r, {-300, -150, 0});
    faded->AddComponent<UIPanel>()->alpha = 0.5f;
    Quad("grey", faded, {}, 100, 100, {1, 1, 1, 0.5f});
    // A 400 px green bar in a 200 x 100 clipping window centred at (0, 200).
    GameObject* window = uitest::MakeChild("window", r, {0, 200, 0});
    auto* panel = window->AddComponent<UIPanel>();
    panel->clipping = UIClipping::SoftClip;
    panel->baseClipRegion = {0, 0, 200, 100};
    Quad("bar", window, {}, 400, 40, {0, 1, 0, 1});
    GameObject* caption = uitest::MakeChild("caption", r, {0, 300, 0});
    auto* label = caption->AddComponent<UILabel>();
    label->overflow = UILabelOverflow::ResizeFreely;
    label->fontSize = 40;
    label->color = {1, 1, 1, 1};
    label->setText("Hello 你好");

    // The world behind: a camera (72 px per unit), a cyan sprite on "Ground" and, over it, a
    // magenta UI sprite outside the root, drawn as a world renderer on "Props" at 100 px per unit.
    GameObject* cam = GameObject::Create("cam");
    cam->tag = "MainCamera";
    cam->transform()->setPosition({0, 0, -10});
    cam->AddComponent<Camera>()->backgroundColor = Color::Black();
    GameObject* ground = GameObject::Create("ground");
    ground->transform()->setPosition({-5, -3, 0});
    ground->transform()->setLocalScale({10, 10, 1});
    auto* sr = ground->AddComponent<SpriteRenderer>();
    sr->setSprite(Sprite::Load("Atlases/common#white"));
    sr->setColor({0, 1, 1, 1});
    sr->sortingLayerName = "Ground";
    sr->sortingOrder = 10;
    GameObject* sticker = Quad("sticker", nullptr, {-6, -3, 0}, 100, 100, {1, 0, 1, 1});
    sticker->GetComponent<UISprite>()->sortingLayerName = "Props";

    h.StepSeconds(0.2f);
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    Pixels px(file);
    ASSERT_NE(px.s, nullptr);
    ASSERT_EQ(px.s->w, 1280);
    ASSERT_EQ(px.s->h, 720);

    // The OK button is a green round button: most of its box is green, its corners are background.
    int green = 0;
    for (int y = 200; y < 320; ++y)
        for (int x = 280; x < 400; ++x) {
            const Color32 c = px.At(x, y);
            green += c.g > 120 && c.g > c.r + 30 && c.g > c.b + 30;
        }
    EXPECT_GT(green, 120 * 120 / 3) << "the disc minus its tick and rim";
    const Color32 okCorner = px.At(340 - 58, 260 - 58);
    EXPECT_LT(int(okCorner.r) + okCorner.g + okCorner.b, 30) << "outside the round button";
    EXPECT_EQ(px.At(340 - 70, 260).g, 0) << "nothing left of the button";

    EXPECT_EQ(px.At(940, 510), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(px.At(640 - 1, 360 + 250), (Color32{0, 0, 255, 255})) << "blue is deeper, so on top";
    EXPECT_EQ(px.At(640 + 70, 360 + 250), (Color32{255, 255, 0, 255}));
    const Color32 grey = px.At(340, 510);
    EXPECT_NEAR(grey.r, 64, 3);
    EXPECT_NEAR(grey.g, 64, 3);

    EXPECT_EQ(px.At(640 + 90, 160), (Color32{0, 255, 0, 255})) << "inside the window";
    EXPECT_EQ(px.At(640 + 110, 160), (Color32{0, 0, 0, 255})) << "the bar is cut at the window's edge";
    EXPECT_EQ(px.At(640 - 110, 160), (Color32{0, 0, 0, 255}));

    // Some of the caption's pixels are lit, all within its rectangle.
    const int lx0 = 640 - label->width / 2, ly0 = 60 - label->height / 2;
    int lit = 0;
    for (int y = ly0; y < ly0 + label->height; ++y)
        for (int x = lx0; x < lx0 + label->width; ++x) lit += px.At(x, y).r > 128;
    EXPECT_GT(lit, 200);
    for (int x = 0; x < 1280; ++x) EXPECT_LT(px.At(x, ly0 - 4).r, 128) << "nothing lit just above the caption";

    // World: the sticker (1 unit = 72 px around 208, 576) over the ground sprite (115 px around 280, 576).
    EXPECT_EQ(px.At(235, 576), (Color32{255, 0, 255, 255})) << "Props is drawn over Ground where both are";
    EXPECT_EQ(px.At(290, 576), (Color32{0, 255, 255, 255}));
    EXPECT_EQ(px.At(160, 576), (Color32{0, 0, 0, 255})) << "the sticker is one unit wide";
}

}  // namespace
