/*
 * Checks that an animator writes clip values to its own object and to children found by path. The
 * fixture builds a small rig, and each test advances the harness in 1/60 s frames and reads the
 * results back from transforms, the renderer or the log. The first step shows a state at time 0
 * without advancing it, so one step followed by n more puts the playhead at n/60 s. Paths are
 * resolved when a state starts, so the rig has to be complete before the first step.
 */
#include "AnimFixture.h"

#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

using namespace dw;
using animtest::AnimTest;

namespace {

// The wave clip (2 s, looping) on a small rig:
//   rig           localPosition.x 0 -> 4
//   rig/arm       localScale.x 1 -> 3, smooth with flat ends
//   rig/arm/hand  localEulerAngles.z 0 -> 90 -> 0
//   rig/glow      active: on, off from 0.5 s, on from 1.5 s
//   rig/body      colour alpha 1 -> 0, sprite red then blue from 1 s
//   rig/ghost     missing
class AnimatorCurves : public AnimTest {
protected:
    void SetUp() override {
        // The base set-up comes first because it points the resource roots at the test data that
        // the controller is loaded from.
        AnimTest::SetUp();
        animator = MakeAnimated("rig", "Animations/rig/rig");
        // Children may be added after the controller is set, since their paths are looked up only
        // once the state starts in the first step. Their names must match the path segments in the
        // clip.
        Transform* root = animator->transform();
        arm = Child(root, "arm");
        hand = Child(arm, "hand");
        glow = Child(root, "glow");
        body = Child(root, "body");
        renderer = body->gameObject()->AddComponent<SpriteRenderer>();
    }
    static Transform* Child(Transform* parent, const std::string& name) {
        auto* go = GameObject::Create(name);
        go->transform()->SetParent(parent, false);
        return go->transform();
    }
    // Brings angles above 180 down to the negative side, so a rounding result such as 359.9995
    // reads as -0.0005 and still passes a check near 0.
    float HandZ() const {
        const float z = hand->localEulerAngles().z;
        return z > 180 ? z - 360 : z;
    }

    Animator* animator = nullptr;
    Transform *arm = nullptr, *hand = nullptr, *glow = nullptr, *body = nullptr;
    SpriteRenderer* renderer = nullptr;
};

TEST_F(AnimatorCurves, WriteTheObjectAndItsChildrenByPath) {
    h.Step(1);
    EXPECT_EQ(animator->transform()->localPosition().x, 0.0f);
    EXPECT_NEAR(HandZ(), 0, 1e-3);
    EXPECT_EQ(arm->localScale().x, 1.0f);
    EXPECT_TRUE(glow->gameObject()->activeSelf());
    EXPECT_EQ(renderer->color().a, 1.0f);
    ASSERT_NE(renderer->sprite(), nullptr);
    EXPECT_EQ(renderer->sprite(), Sprite::Load("Textures/red"));

    h.Step(30);  // 0.5 s
    // x covers 4 units in 2 s, so 0.5 s gives 1.
    EXPECT_NEAR(animator->transform()->localPosition().x, 1.0f, 1e-4);
    EXPECT_NEAR(HandZ(), 45, 1e-2);
    EXPECT_NEAR(arm->localScale().x, 1.3125f, 1e-4) << "smooth: 1 + 2 * (3t^2 - 2t^3) at t = 1/4";
    EXPECT_FALSE(glow->gameObject()->activeSelf()) << "active keys switch at their time";
    EXPECT_NEAR(renderer->color().a, 0.75f, 1e-4);
    EXPECT_EQ(renderer->color().r, 1.0f) << "channels without a curve stay";

    h.Step(30);  // 1 s
    EXPECT_NEAR(HandZ(), 90, 1e-2);
    // Half-way through the smooth curve t is 1/2, and 3t^2 - 2t^3 is 1/2 as well, giving 1 + 2 *
    // 0.5 = 2.
    EXPECT_NEAR(arm->localScale().x, 2.0f, 1e-4);
    EXPECT_EQ(renderer->sprite(), Sprite::Load("Textures/blue"));

    h.Step(30);  // 1.5 s
    EXPECT_TRUE(glow->gameObject()->activeSelf());
    EXPECT_NEAR(HandZ(), 45, 1e-2);

    h.Step(75);  // 2.75 s: the loop has wrapped to 0.75 s
    EXPECT_NEAR(animator->transform()->localPosition().x, 1.5f, 1e-3);
    EXPECT_FALSE(glow->gameObject()->activeSelf());
    EXPECT_EQ(renderer->sprite(), Sprite::Load("Textures/red"));
    EXPECT_EQ(arm->localPosition().x, 0.0f) << "properties without curves are left alone";
}

TEST_F(AnimatorCurves, MissingPathWarnsOnceAndTheRestStillPlays) {
    h.Step(1);
    for (int i = 0; i < 3; ++i) {
        // The explicit start time restarts the running state, so the paths are bound again each
        // round and the warning gets a chance to repeat.
        animator->Play("Wave", 0, 0);
        h.Step(10);
    }
    EXPECT_EQ(h.CountLog("no object at path 'ghost'"), 1);
    // Of the last ten frames the first shows time 0 and nine advance: 9/60 s at 2 units per second
    // is 0.3.
    EXPECT_NEAR(animator->transform()->localPosition().x, 9 * 2.0f / 60, 1e-4);
}

TEST_F(AnimatorCurves, BindByPathWhenTheStateStarts) {
    h.Step(1);
    auto* late = GameObject::Create("ghost");
    late->transform()->SetParent(animator->transform(), false);
    h.Step(1);
    EXPECT_EQ(late->transform()->localPosition().y, 0.0f) << "made after the state started";
    // Without the explicit time, Play would leave the running state alone and nothing would be
    // bound again.
    animator->Play("Wave", 0, 0);
    h.Step(1);
    EXPECT_EQ(late->transform()->localPosition().y, 1.0f) << "found when the state starts again";
}

TEST_F(AnimatorCurves, ValuesThatDoNotChangeAreNotRewritten) {
    // Idle holds y at 0: after the first write the transform must look untouched, or
    // physics would take every idle prop for one moved by code.
    Animator* dino = MakeAnimated("dino", "Animations/dino/dino");
    // Starting away from 0 makes the first write a real change, from 3 to 0. The stamp is read
    // after that write.
    dino->transform()->setLocalPosition({0, 3, 0});
    h.Step(1);
    EXPECT_EQ(dino->transform()->localPosition().y, 0.0f);
    const uint64_t stamp = dino->transform()->changeStamp();
    h.Step(10);
    EXPECT_EQ(dino->transform()->changeStamp(), stamp);
}

}  // namespace
