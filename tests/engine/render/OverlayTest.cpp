// Overlays (where the UI toolkit draws): after the world, before the GUI, in
// their order, through the DrawContext with its clipping.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/app/Harness.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/DrawContext.h"
#include "engine/render/GUI.h"
#include "engine/render/RenderHooks.h"

using namespace dw;
using namespace dwtest;

namespace {

// Overlays are registered with RenderHooks and not owned by the fixture, so TearDown removes them
// by id; otherwise they would still draw in later tests, with lambdas whose captured locals are
// gone.
class Overlay : public ::testing::Test {
protected:
    void TearDown() override {
        for (int id : ids) RenderHooks::RemoveOverlay(id);
    }
    void Add(int order, RenderHooks::Overlay fn) { ids.push_back(RenderHooks::AddOverlay(order, std::move(fn))); }
    std::vector<int> ids;
    Harness h;
};

TEST_F(Overlay, DrawsOverTheWorldInOrderAndClips) {
    MainCamera();
    SpriteObject("world", SolidSprite(kRed), {0, 0})->transform()->setLocalScale({20, 20, 1});
    // Added as 5, 1, 9, so the result shows that the order number decides and not the order of
    // adding.
    Add(5, [](DrawContext& ctx) { ctx.FillRect({0, 0, 100, 100}, {0, 0, 1, 1}); });
    Add(1, [](DrawContext& ctx) { ctx.FillRect({0, 0, 200, 200}, {0, 1, 0, 1}); });
    Add(9, [](DrawContext& ctx) {
        // The fill below covers 250 to 450, but only the 20 x 20 square from 300 gets through.
        ctx.PushClip({300, 300, 20, 20});
        ctx.FillRect({250, 250, 200, 200}, {1, 1, 0, 1});
        ctx.PushClip({0, 0, 310, 310});  // nested clips intersect
        EXPECT_EQ(ctx.clip(), (Rect{300, 300, 10, 10}));
        ctx.PopClip();
        ctx.PopClip();
        // Each push needs its pop; after both, the clip is the whole target again.
        EXPECT_EQ(ctx.clip(), (Rect{0, 0, float(ctx.width()), float(ctx.height())}));
    });
    h.Step();
    auto shot = RenderScreen();
    EXPECT_PRED2(Near, PixelAt(shot.get(), 50, 50), kBlue) << "order 5 over order 1";
    EXPECT_PRED2(Near, PixelAt(shot.get(), 150, 150), kGreen) << "order 1 over the world";
    EXPECT_PRED2(Near, PixelAt(shot.get(), 310, 310), kYellow) << "inside the clip";
    EXPECT_PRED2(Near, PixelAt(shot.get(), 260, 260), kRed) << "outside the clip: the world shows";
}

TEST_F(Overlay, TheGuiDrawsOverOverlaysAndOverlaysCanBeRemoved) {
    // The GUI covers 50 x 50 of the overlay's 100 x 100, so (10, 10) lies under both and (70, 70)
    // under the overlay alone.
    struct Fade : Component {
        void OnGUI() override { GUI::DrawTexture({0, 0, 50, 50}, Texture::White(), Color::White()); }
    };
    GameObject::Create("fade")->AddComponent<Fade>();
    Add(0, [](DrawContext& ctx) { ctx.FillRect({0, 0, 100, 100}, {0, 0, 1, 1}); });
    h.Step();
    auto shot = RenderScreen();
    EXPECT_PRED2(Near, PixelAt(shot.get(), 10, 10), (Color32{255, 255, 255, 255}));
    EXPECT_PRED2(Near, PixelAt(shot.get(), 70, 70), kBlue);
    // The id stays in the list, so TearDown passes it to RemoveOverlay a second time.
    RenderHooks::RemoveOverlay(ids.back());
    h.Step();
    shot = RenderScreen();
    EXPECT_PRED2(Near, PixelAt(shot.get(), 70, 70), (Color32{0, 0, 0, 255}));
}

TEST_F(Overlay, SpritesAndTextThroughTheContext) {
    // The callback captures this by reference, so it has to outlive the step that draws.
    auto sprite = SolidSprite(kRed, {0.5f, 0.5f}, &kBlue);
    Add(0, [&](DrawContext& ctx) {
        // The rectangle runs from x 100 to 140 and the halves meet at 120, so the probes at 105
        // and 135 read one half each.
        ctx.DrawSprite(*sprite, Rect{100, 100, 40, 20}, Color::White(), /*flipX=*/true);
        // The pivot {10, 10} is the middle of the 20 x 20 target, so the quarter turn leaves it in
        // place and (210, 110) stays at its centre.
        ctx.DrawTexture(*sprite->texture(), {0, 0, 50, 100}, {200, 100, 20, 20}, Color::White(), 90, {10, 10});
        ctx.DrawText("Clear", {300, 100, 200, 50}, 30, Color::White(), TextAlign::Center, false, false, true);
    });
    h.Step();
    auto shot = RenderScreen();
    EXPECT_PRED2(Near, PixelAt(shot.get(), 105, 110), kBlue) << "flipped: the blue half on the left";
    EXPECT_PRED2(Near, PixelAt(shot.get(), 135, 110), kRed);
    EXPECT_PRED2(Near, PixelAt(shot.get(), 210, 110), kRed) << "the red half, turned about its centre";
    // A machine may have no font, so the text is checked only when one is available.
    if (Font::Available()) {
        int ink = 0;
        // No camera draws here, so the area is black but for the text, and counting bright pixels
        // measures the ink.
        for (int y = 100; y < 150; ++y)
            for (int x = 300; x < 500; ++x) ink += PixelAt(shot.get(), x, y).r > 200;
        EXPECT_GT(ink, 50);
    }
}

}  // namespace
