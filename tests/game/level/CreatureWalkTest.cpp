// The seven walking creatures, each from its level template: they pace between
// their two markers, turn at each one to face the way they go, and stand
// still (animator paused) while no camera sees them, carrying on from there.
#include <cmath>

#include "LevelFixture.h"
#include "game/level/CrocodileEvent.h"
#include "game/level/DiplodocusEvent.h"
#include "game/level/EnterMouseArea.h"
#include "game/level/JingDiggerEvent.h"
#include "game/level/JingDragonAnimatorController.h"
#include "game/level/SteposaurusEvent.h"
#include "game/level/TriceratopsEvent.h"
#include "game/level/ZiDragonAnimation.h"

using namespace dw;

namespace {

// Checks movement and animation of the level's creatures frame by frame, with the camera on them
// and far away. The walking ones come from a table that hides which component and fields take the
// markers; SetUp places each at the middle of its range and aims the camera at it. One test
// follows position and facing over many frames, the other moves the camera off and back and
// compares position and animation time. A second fixture, for creatures that stay put, makes the
// same animation check but starts with the camera away.
struct Walker {
    const char* name;  // template under Prefabs/level/creatures
    void (*aim)(GameObject* creature, Transform* left, Transform* right);
    bool artFacesLeft;  // how the unturned art looks
    // Feeds the tolerances too: one frame's step is 1/60 of it, about 0.017 units at speed 1 and
    // 0.033 at speed 2.
    float speed;        // world units per second, as the template sets it
};

void PrintTo(const Walker& w, std::ostream* os) { *os << w.name; }

const Walker kWalkers[] = {
    {"Triceratops",
     [](GameObject* c, Transform* l, Transform* r) {
         c->GetComponent<TriceratopsEvent>()->T_Target01 = l;
         c->GetComponent<TriceratopsEvent>()->T_Target02 = r;
     },
     false, 1},
    {"Stegosaurus",
     [](GameObject* c, Transform* l, Transform* r) {
         c->GetComponent<SteposaurusEvent>()->T_LeftPoint = l;
         c->GetComponent<SteposaurusEvent>()->T_RightPoint = r;
     },
     false, 1},
    {"Crocodile",
     [](GameObject* c, Transform* l, Transform* r) {
         c->GetComponent<CrocodileEvent>()->T_Target01 = l;
         c->GetComponent<CrocodileEvent>()->T_Target02 = r;
     },
     false, 1},
    {"Diplodocus",
     [](GameObject* c, Transform* l, Transform* r) {
         c->GetComponent<DiplodocusEvent>()->T_Target01 = l;
         c->GetComponent<DiplodocusEvent>()->T_Target02 = r;
     },
     true, 1},
    {"JingDragon_Violet",
     [](GameObject* c, Transform* l, Transform* r) {
         // This one names its right end first.
         c->GetComponent<JingDragonAnimatorController>()->target01 = r;
         c->GetComponent<JingDragonAnimatorController>()->target02 = l;
     },
     true, 1},
    {"JingDragon_Gem",
     [](GameObject* c, Transform* l, Transform* r) {
         c->GetComponent<JingDiggerEvent>()->T_Target01 = l;
         c->GetComponent<JingDiggerEvent>()->T_Target02 = r;
     },
     true, 1},
    {"ZiDragon",
     [](GameObject* c, Transform* l, Transform* r) {
         c->GetComponent<ZiDragonAnimation>()->target01 = l->gameObject();
         c->GetComponent<ZiDragonAnimation>()->target02 = r->gameObject();
     },
     false, 2},
};

class CreatureWalk : public dwtest::LevelFixture, public ::testing::WithParamInterface<Walker> {
protected:
    static constexpr float kHalfRange = 2;  // markers at -2 and +2 from where the creature starts

    void SetUp() override {
        BuildScene();
        holder = Holder("Walk", {20, 0, 0});
        left = Marker(holder, "Left", -kHalfRange);
        right = Marker(holder, "Right", kHalfRange);
        creature = Place(std::string("creatures/") + GetParam().name, holder);
        ASSERT_NE(creature, nullptr);
        GetParam().aim(creature, left, right);
        LookAt(20);
    }
    // Local to the holder, as the markers are, so it compares directly with -2 and +2 although the
    // holder stands at 20.
    float x() const { return creature->transform()->localPosition().x; }
    // Which way the art looks on screen now.
    bool LooksRight() const {
        const Transform* t = creature->transform();
        const float art = GetParam().artFacesLeft ? -1.0f : 1.0f;
        // Takes in both ways of turning, a negative x scale and a rotation. Art that faces left
        // with scale 1 gives -1, and half a turn about the y axis makes that +1, so it looks
        // right.
        return (t->rotation() * Vector3(t->localScale().x * art, 0, 0)).x > 0;
    }

    Transform* holder = nullptr;
    Transform* left = nullptr;
    Transform* right = nullptr;
    GameObject* creature = nullptr;
};

TEST_P(CreatureWalk, PacesBetweenItsMarkersFacingTheWayItGoes) {
    h->Step();
    float lo = x(), hi = x(), last = x();
    int reversals = 0, wrongWay = 0, lastDir = 0;
    bool facing = LooksRight();
    // Twelve seconds at speed 1 cover 12 units from the middle: turns come after 2, 6 and 10
    // units, just the three asked for below. At speed 2 there is time for six.
    for (int frame = 0; frame < 12 * 60; ++frame) {
        h->Step();
        const float dx = x() - last;
        last = x();
        lo = std::min(lo, last);
        hi = std::max(hi, last);
        // Frames without movement have no direction, so they count neither as walking backwards
        // nor as a turn.
        if (dx != 0) {
            const int dir = dx > 0 ? 1 : -1;
            // It walks the way it looked at the end of the frame before.
            if ((dir > 0) != facing) ++wrongWay;
            // `lastDir` is 0 until the first movement, which keeps the start from counting as a
            // reversal.
            if (lastDir != 0 && dir != lastDir) ++reversals;
            lastDir = dir;
        }
        // Updated after the comparison, so the frame in which the creature turns is judged by the
        // facing it set out with.
        facing = LooksRight();
    }
    const float overshoot = GetParam().speed / 60 + 1e-3f;  // one frame's step past a marker
    EXPECT_GE(lo, -kHalfRange - overshoot);
    EXPECT_LE(hi, kHalfRange + overshoot);
    EXPECT_LT(lo, -kHalfRange + 0.1f) << "never reached the left marker";
    EXPECT_GT(hi, kHalfRange - 0.1f) << "never reached the right marker";
    EXPECT_GE(reversals, 3) << "it should turn at each marker, again and again";
    EXPECT_EQ(wrongWay, 0) << "frames in which it walked backwards";
}

TEST_P(CreatureWalk, OffScreenItHoldsStillAndPicksUpWhereItWas) {
    Animator* animator = AnimatorOf(creature);
    Seconds(1.5f);
    ASSERT_TRUE(animator->enabled()) << "on screen it animates";
    LookAt(400);
    h->Step();  // the visibility pass runs at the end of the frame
    // Read after that frame, because the creature may still have taken a step in it before being
    // found out of sight. From here on the position must not change at all, hence the exact
    // comparison.
    const float x0 = x();
    const float t0 = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    EXPECT_FALSE(animator->enabled());
    Seconds(3);
    EXPECT_EQ(x(), x0) << "it walked off screen";
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, t0) << "it animated off screen";

    LookAt(20);
    h->Step();
    // Being seen again may allow one step in this frame or none; a larger jump would mean it had
    // made up for the time off screen.
    EXPECT_LE(std::fabs(x() - x0), GetParam().speed / 60 + 1e-3f) << "it should carry on from where it stopped";
    float walked = 0;
    for (int frame = 0; frame < 60; ++frame) {
        const float before = x();
        h->Step();
        // Adds up the length of each step, not the net distance, since it may turn within this
        // second. At speed 1 it stands about 1.5 from the middle after the first 1.5 s, so it
        // reaches the marker and comes back: net distance about 0, walked 1.
        walked += std::fabs(x() - before);
    }
    EXPECT_TRUE(animator->enabled());
    EXPECT_NEAR(walked, GetParam().speed, 0.1f * GetParam().speed) << "a second's walk once seen again";
    const AnimatorStateInfo now = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_GT(now.normalizedTime, t0);
    // Normalized time counts plays of the clip, so 1.1 s becomes 1.1 / length, or 0.55 for a 2 s
    // clip. The lower bound above rules out a restart, this upper one a jump over the 3 s spent
    // off screen.
    EXPECT_LT(now.normalizedTime - t0, 1.1f / now.length) << "its animation carries on, it does not start again";
}

INSTANTIATE_TEST_SUITE_P(Creatures, CreatureWalk, ::testing::ValuesIn(kWalkers), [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The ones that do not walk pause their animation off screen just the same.
class StillCreature : public dwtest::LevelFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(StillCreature, PausesItsAnimationOffScreenAndCarriesOn) {
    BuildScene();
    Transform* holder = Holder("Still", {40, 0, 0});
    GameObject* go = Place(std::string("creatures/") + GetParam(), holder);
    ASSERT_NE(go, nullptr);
    // The parameter is a plain char pointer; wrapping it in a string compares the text and not the
    // address.
    if (std::string(GetParam()) == "MouseHole") {
        // The hole's animator belongs to the area that watches for the digger.
        auto* area = GameObject::Create("MouseArea");
        // Switched off while the component is added, so that `G_mouse` is already set when the
        // area first becomes active.
        area->SetActive(false);
        area->AddComponent<EnterMouseArea>()->G_mouse = go;
        area->SetActive(true);
    }
    Animator* animator = AnimatorOf(go);
    // Looks away before the first frame, unlike the walkers' test, so this also covers a creature
    // that no camera has seen yet.
    LookAt(300);
    Seconds(0.5f);
    EXPECT_FALSE(animator->enabled()) << "never seen yet";
    const float t0 = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    LookAt(40, 2);
    Seconds(1);
    EXPECT_TRUE(animator->enabled());
    const float t1 = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    EXPECT_GT(t1, t0);
    LookAt(300);
    h->Step();
    // Taken after one frame with the camera away, as the animation may still advance in the frame
    // that finds it out of sight; from then on the time must stay exactly the same.
    const float t2 = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    Seconds(1);
    EXPECT_FALSE(animator->enabled());
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, t2);
}

INSTANTIATE_TEST_SUITE_P(Creatures, StillCreature,
                         ::testing::Values("BigZiDragon", "Flower_Pink", "Flower_Yellow", "Flower_Violet", "Star", "MouseHole", "Dragonfly"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
