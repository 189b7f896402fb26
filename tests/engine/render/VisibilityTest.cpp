// Visibility: a camera sweeping past a sprite, renderers switched off, layers
// a camera does not draw.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/app/Harness.h"
#include "engine/core/ComponentRegistry.h"

using namespace dw;
using namespace dwtest;

namespace {

// The counters let a test spot the first call while it steps, and the event list proves the order
// and that no callback came twice.
class VisibilityListener : public Component {
public:
    int visible = 0, invisible = 0;
    std::vector<std::string> events;
    void OnBecameVisible() override {
        ++visible;
        events.push_back("visible");
    }
    void OnBecameInvisible() override {
        ++invisible;
        events.push_back("invisible");
    }
};

class Visibility : public ::testing::Test {
protected:
    // The camera starts thirty units left of the sprite, so the sprite is out of view and each
    // test decides when it is first seen.
    void SetUp() override {
        cam = MainCamera({-30, 0, -10});
        sprite = SpriteObject("rock", SolidSprite(kRed), {0, 0});
        listener = sprite->gameObject()->AddComponent<VisibilityListener>();
    }
    Harness h;  // 1280 x 720: the view is 17.8 units wide
    Camera* cam = nullptr;
    SpriteRenderer* sprite = nullptr;
    VisibilityListener* listener = nullptr;
};

TEST_F(Visibility, CameraSweepingPastASpriteSeesItOnceThenLosesIt) {
    // The view is ten units high, so half its width is 5 * 16 / 9 = 8.89, and the sprite's half
    // unit makes 9.39.
    const float halfView = 5 * cam->aspect() + 0.5f;  // half the view plus half the sprite
    float firstSeenAt = 1e9f, lostAt = 1e9f;
    // Steps of 0.25 are exact in float and straddle the edge at 9.39: the sprite is seen from
    // -9.25 and lost at 9.5, so no sample lands on the limit itself.
    for (float x = -30; x <= 30; x += 0.25f) {
        cam->transform()->setPosition({x, 0, -10});
        h.Step();
        if (listener->visible == 1 && firstSeenAt > 1e8f) firstSeenAt = x;
        if (listener->invisible == 1 && lostAt > 1e8f) lostAt = x;
        EXPECT_EQ(sprite->isVisible(), std::fabs(x) <= halfView) << "camera at " << x;
    }
    EXPECT_EQ(listener->events, (std::vector<std::string>{"visible", "invisible"}));
    EXPECT_NEAR(firstSeenAt, -halfView, 0.25f);
    EXPECT_NEAR(lostAt, halfView, 0.3f);
}

TEST_F(Visibility, SwitchingTheRendererOffMakesItInvisible) {
    cam->transform()->setPosition({0, 0, -10});
    h.Step();
    ASSERT_EQ(listener->events, std::vector<std::string>{"visible"});
    sprite->setEnabled(false);
    h.Step();
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_EQ(listener->events, (std::vector<std::string>{"visible", "invisible"}));
    sprite->setEnabled(true);
    h.Step();
    EXPECT_EQ(listener->events.back(), "visible");
    sprite->gameObject()->SetActive(false);
    h.Step();
    EXPECT_EQ(listener->events.back(), "invisible") << "deactivated objects are not seen either";
}

TEST_F(Visibility, LayersTheCameraSkipsAreNeverSeenAndOtherCamerasCount) {
    cam->transform()->setPosition({0, 0, -10});
    sprite->gameObject()->layer = 9;
    // This clears bit 9 alone, so the camera still draws the other layers.
    cam->cullingMask = ~(1 << 9);
    h.Step(3);
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_TRUE(listener->events.empty());

    auto* other = GameObject::Create("ui camera")->AddComponent<Camera>();
    other->cullingMask = 1 << 9;
    other->transform()->setPosition({0, 0, -10});
    h.Step();
    EXPECT_TRUE(sprite->isVisible()) << "any camera that draws the layer and sees it";
    // The object goes at once, so the next step finds no camera for layer 9 and the listener must
    // hear "invisible".
    DestroyImmediate(other->gameObject());
    h.Step();
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_EQ(listener->events, (std::vector<std::string>{"visible", "invisible"}));
}

TEST_F(Visibility, AHandlerThatDestroysTheObjectIsSafe) {
    struct Destroyer : Component {
        void OnBecameVisible() override { DestroyImmediate(gameObject()); }
    };
    sprite->gameObject()->AddComponent<Destroyer>();
    cam->transform()->setPosition({0, 0, -10});
    // The sprite and listener pointers dangle once the handler has run, so the check goes by name.
    // The second step proves the next frame copes with the missing object too.
    h.Step(2);
    EXPECT_EQ(GameObject::Find("rock"), nullptr);
}

}  // namespace
