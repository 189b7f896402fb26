/*
 * Starts tweens on objects, steps the harness a counted number of frames, sixty to the second, and
 * compares the transforms with values worked out by hand. A tween made between steps moves in the
 * very next frame, but one made while a frame is running gets no time until the frame after, hence
 * the counts of 31 and 61. An object runs one tween of a kind at a time, and a delayed one takes
 * over and reads its start value only when its delay ends. Values on the way are compared loosely,
 * final ones mostly exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/Harness.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

using namespace dw;

namespace {

// Asks for the same linear move every frame, the way per-frame game code does.
class Chaser : public Component {
public:
    void Update() override { Tween::MoveTo(gameObject(), {6, 0, 0}, 1, 0, Ease::Linear); }
};

// Starts a one-second move in its first Update.
class Starter : public Component {
public:
    // The flag keeps later frames from asking again, so the test times a single tween made in the
    // middle of a frame.
    void Update() override {
        if (!started) Tween::MoveTo(gameObject(), {1, 0, 0}, 1, 0, Ease::Linear);
        started = true;
    }
    bool started = false;
};

class Tweens : public ::testing::Test {
protected:
    GameObject* Make(const std::string& name, Vector3 at = {}) {
        auto* go = GameObject::Create(name);
        go->transform()->setLocalPosition(at);
        return go;
    }
    // For an object without a parent the local position is also its place in the world.
    static Vector3 Pos(GameObject* go) { return go->transform()->localPosition(); }
    Harness h;
};

// Values on the way are built from many small float time steps, so they get a tolerance. Most
// landings use EXPECT_EQ instead.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(Tweens, EveryKindLandsExactlyOnItsTarget) {
    // Numbers such as 0.1 and 1/3 have no exact float, so start + (target - start) can miss the
    // target by a bit. The exact checks below hold only if the end value itself is written.
    const Vector3 start{1.7f, 2.9f, 0}, target{0.1f, -7.3f, 1 / 3.0f};
    for (Ease ease : {Ease::Linear, Ease::EaseInOutCubic, Ease::EaseOutElastic, Ease::EaseInOutBack, Ease::EaseOutBounce}) {
        SCOPED_TRACE(Ease::Name(ease));
        GameObject* mover = Make("mover", start);
        GameObject* scaler = Make("scaler");
        GameObject* turner = Make("turner");
        GameObject* adder = Make("adder");
        adder->transform()->setLocalEulerAngles({0, 0, 12.5f});
        // The angle goes through a quaternion and may not read back as exactly 12.5, so the
        // expected end is built from what is read.
        const float addFrom = adder->transform()->localEulerAngles().z;  // the start as the tween reads it
        // The last argument asks for local space; without it the target is a world position.
        ASSERT_TRUE(Tween::MoveTo(mover, target, 1, 0, ease, true));
        ASSERT_TRUE(Tween::ScaleTo(scaler, {0.3f, 1.7f, 1}, 1, 0, ease));
        ASSERT_TRUE(Tween::RotateTo(turner, {0, 0, 77.7f}, 1, 0, ease, true));
        ASSERT_TRUE(Tween::RotateAdd(adder, {0, 0, -100.1f}, 1, 0, ease));
        h.Step(59);
        EXPECT_EQ(Tween::ActiveCount(), 4) << "a second is 60 frames";
        h.Step(1);
        EXPECT_EQ(Tween::ActiveCount(), 0);
        EXPECT_EQ(Pos(mover), target);
        EXPECT_EQ(scaler->transform()->localScale(), Vector3(0.3f, 1.7f, 1));
        EXPECT_EQ(turner->transform()->localRotation(), Quaternion::Euler(0, 0, 77.7f).Normalized());
        EXPECT_EQ(adder->transform()->localRotation(), Quaternion::Euler(0, 0, addFrom - 100.1f).Normalized());
        // Objects and tweens must be gone before the next ease, or the count of four would be
        // wrong.
        for (GameObject* go : {mover, scaler, turner, adder}) DestroyImmediate(go);
    }
}

TEST_F(Tweens, ValuesInBetweenFollowTheEase) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    Tween::MoveTo(a, {8, 0, 0}, 1, 0, Ease::Linear);
    Tween::MoveTo(b, {8, 0, 0}, 1, 0, Ease::EaseInQuad);
    // Half a second is t = 0.5: linear gives 8 * 0.5 = 4 and the quad 8 * 0.25 = 2.
    h.Step(30);
    ExpectNear(Pos(a), {4, 0, 0});
    ExpectNear(Pos(b), {2, 0, 0});
    GameObject* c = Make("c");
    Tween::MoveTo(c, {8, 0, 0}, 1);
    h.Step(15);
    SCOPED_TRACE("ease-in-out cubic by default: 4t^3 at t = 1/4");
    ExpectNear(Pos(c), {8 * 0.0625f, 0, 0});
}

TEST_F(Tweens, MadeInUpdateEndsAFullTweenTimeLater) {
    GameObject* go = Make("go");
    go->AddComponent<Starter>();
    // Frame 1 only creates the tween, so after 60 frames it has had 59/60 of a second and needs
    // one more.
    h.Step(60);
    EXPECT_TRUE(Tween::IsRunning(go)) << "no time passes in the frame the tween was made";
    h.Step(1);
    EXPECT_FALSE(Tween::IsRunning(go));
    EXPECT_EQ(Pos(go), Vector3(1, 0, 0));
}

TEST_F(Tweens, DelayWaitsThenReadsTheStartValue) {
    GameObject* go = Make("go");
    int done = 0;
    Tween::MoveTo(go, Tween::Args().position({10, 0, 0}).time(0.5f).delay(0.5f).ease(Ease::Linear).onComplete([&] { ++done; }));
    h.Step(15);
    EXPECT_EQ(Pos(go), Vector3(0, 0, 0)) << "nothing moves during the delay";
    EXPECT_EQ(Tween::Count(go), 1) << "a waiting tween counts";
    // The object is moved at 0.25 s, inside the delay. The tween must start from this 6, so
    // half-way is 6 + 4 * 0.5 = 8; a start value read at the call would give 5.
    go->transform()->setLocalPosition({6, 0, 0});
    h.Step(30);  // 0.75 s: half-way from where it was when the delay ended
    ExpectNear(Pos(go), {8, 0, 0});
    EXPECT_EQ(done, 0);
    h.Step(15);
    EXPECT_EQ(Pos(go), Vector3(10, 0, 0));
    EXPECT_EQ(done, 1);
    h.Step(30);
    EXPECT_EQ(done, 1) << "onComplete runs once";
}

TEST_F(Tweens, MoveAndScaleRunTogether) {
    GameObject* go = Make("go");
    Tween::MoveTo(go, {2, 4, 0}, 1, 0, Ease::Linear, true);
    Tween::ScaleTo(go, {3, 3, 3}, 0.5f, 0, Ease::Linear);
    EXPECT_EQ(Tween::Count(go), 2);
    // At 0.25 s the move is a quarter done, at (0.5, 1). The scale has half the time and is half
    // done: 1 + 2 * 0.5 = 2.
    h.Step(15);
    ExpectNear(Pos(go), {0.5f, 1, 0});
    ExpectNear(go->transform()->localScale(), {2, 2, 2});
    h.Step(15);
    EXPECT_EQ(Tween::Count(go), 1);
    EXPECT_EQ(go->transform()->localScale(), Vector3(3, 3, 3));
    h.Step(30);
    EXPECT_EQ(Pos(go), Vector3(2, 4, 0));
    EXPECT_FALSE(Tween::IsRunning(go));
}

TEST_F(Tweens, ANewTweenOfTheSameKindReplacesTheRunningOne) {
    GameObject* go = Make("go");
    bool firstDone = false;
    Tween::MoveTo(go, Tween::Args().position({10, 0, 0}).time(1).ease(Ease::Linear).onComplete([&] { firstDone = true; }));
    Tween::ScaleTo(go, {2, 2, 2}, 1);
    h.Step(30);
    ExpectNear(Pos(go), {5, 0, 0});
    // The target keeps x at 5, where the object is now, so x must hold still while y climbs. A
    // start taken from the old tween's origin would show up as a change in x.
    Tween::MoveTo(go, {5, 8, 0}, 1, 0, Ease::Linear);
    EXPECT_EQ(Tween::Count(go), 2) << "the move was replaced, the scale runs on";
    h.Step(30);
    SCOPED_TRACE("the new move starts from where the old one stopped");
    ExpectNear(Pos(go), {5, 4, 0});
    h.Step(30);
    EXPECT_EQ(Pos(go), Vector3(5, 8, 0));
    EXPECT_EQ(go->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(firstDone) << "a replaced tween does not complete";
}

TEST_F(Tweens, AskingForTheSameTweenEveryFrameDoesNotRestartIt) {
    GameObject* go = Make("go");
    go->AddComponent<Chaser>();
    // The first frame creates the tween and the next thirty bring it to half of 6. If each call
    // restarted it, the object would never leave 0, as a new tween gets no time in its own frame.
    h.Step(31);
    ExpectNear(Pos(go), {3, 0, 0});
    EXPECT_EQ(Tween::Count(go), 1);
    h.Step(30);
    EXPECT_EQ(Pos(go), Vector3(6, 0, 0));
}

TEST_F(Tweens, DelayedTweenReplacesOnlyWhenItStarts) {
    GameObject* go = Make("go");
    Tween::MoveTo(go, {4, 0, 0}, 1, 0, Ease::Linear);
    Tween::MoveTo(go, {0, 9, 0}, 0.5f, 0.5f, Ease::Linear);
    EXPECT_EQ(Tween::Count(go), 2);
    h.Step(30);
    SCOPED_TRACE("the first move runs through the second one's delay");
    ExpectNear(Pos(go), {2, 0, 0});
    // The second move began at 0.5 s from x = 2. A quarter second later it is half done: x has
    // come back to 1 and y is at 4.5. The count is down to one because the first move ended at the
    // take-over.
    h.Step(15);
    EXPECT_EQ(Tween::Count(go), 1);
    ExpectNear(Pos(go), {1, 4.5f, 0});
    h.Step(15);
    EXPECT_EQ(Pos(go), Vector3(0, 9, 0));
}

TEST_F(Tweens, DestroyedObjectEndsItsTweensQuietly) {
    GameObject* go = Make("go");
    bool done = false;
    Tween::MoveTo(go, Tween::Args().position({3, 0, 0}).onComplete([&] { done = true; }));
    Tween::ScaleTo(go, {2, 2, 2}, 1);
    h.Step(10);
    Destroy(go);
    // Clearing here leaves only what the tweens of the destroyed object might log. The 90 frames
    // run past the time both would have needed to finish.
    h.ClearLog();
    h.Step(90);
    EXPECT_TRUE(h.log().empty());
    EXPECT_FALSE(done);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(Tweens, StopLeavesTheValuesWhereTheyAre) {
    GameObject* go = Make("go");
    bool done = false;
    // No time is given, so the default of one second applies: thirty frames cover 5 of the 10
    // units.
    Tween::MoveTo(go, Tween::Args().position({10, 0, 0}).ease(Ease::Linear).onComplete([&] { done = true; }));
    Tween::ScaleTo(go, {3, 3, 3}, 1, 0, Ease::Linear);
    h.Step(30);
    // With a kind, Stop ends only that tween and the scale goes on to 1 + 2 * 0.75 = 2.5 at frame
    // 45. Without one, as below, it ends them all.
    Tween::Stop(go, TweenKind::Move);
    const Vector3 stopped = Pos(go);
    ExpectNear(stopped, {5, 0, 0});
    EXPECT_EQ(Tween::Count(go), 1);
    h.Step(15);
    EXPECT_EQ(Pos(go), stopped);
    ExpectNear(go->transform()->localScale(), {2.5f, 2.5f, 2.5f});
    Tween::Stop(go);
    EXPECT_FALSE(Tween::IsRunning(go));
    h.Step(30);
    ExpectNear(go->transform()->localScale(), {2.5f, 2.5f, 2.5f});
    EXPECT_FALSE(done);
}

TEST_F(Tweens, RotateToTurnsEachAngleNumericallyNotTheShortWay) {
    GameObject* go = Make("go");
    go->transform()->setLocalEulerAngles({0, 0, -10});  // reads back as 350
    Tween::RotateTo(go, {0, 0, 10}, 1, 0, Ease::Linear, true);
    h.Step(30);
    // Half-way between the numbers is (350 + 10) / 2 = 180. The short way round would pass 0
    // instead.
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 180, 1e-2) << "350 -> 10 passes 180";
    h.Step(30);
    EXPECT_EQ(go->transform()->localRotation(), Quaternion::Euler(0, 0, 10).Normalized());
}

TEST_F(Tweens, RotateAddAddsToTheAngleAtItsStart) {
    GameObject* go = Make("go");
    go->transform()->setLocalEulerAngles({0, 0, 30});
    Tween::RotateAdd(go, {0, 0, 90}, 0.5f, 0.5f, Ease::Linear);
    h.Step(15);
    // The turn to 60 falls inside the delay, so the 90 degrees are added to 60: 105 half-way and
    // 150 at the end. Adding to the 30 of the call would give 75 and 120.
    go->transform()->setLocalEulerAngles({0, 0, 60});
    h.Step(30);
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 105, 1e-2);
    h.Step(15);
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 150, 1e-3);
    EXPECT_FALSE(Tween::IsRunning(go));
}

TEST_F(Tweens, WorldMovesPlaceTheChildInTheWorld) {
    GameObject* parent = Make("parent", {10, 0, 0});
    parent->transform()->setLocalScale({2, 2, 1});
    GameObject* world = Make("world");
    GameObject* local = Make("local");
    // With false the child keeps its local values and does not hold its place in the world.
    world->transform()->SetParent(parent->transform(), false);
    local->transform()->SetParent(parent->transform(), false);
    // The parent sits at x = 10 with scale 2, so world (12, 4) is local ((12 - 10) / 2, 4 / 2) =
    // (1, 2), and both children end at the same spot.
    Tween::MoveTo(world, {12, 4, 0}, 0.5f);
    Tween::MoveTo(local, {1, 2, 0}, 0.5f, 0, Ease::EaseInOutCubic, true);
    h.Step(30);
    ExpectNear(world->transform()->position(), {12, 4, 0}, 1e-5f);
    ExpectNear(world->transform()->localPosition(), {1, 2, 0}, 1e-5f);
    EXPECT_EQ(local->transform()->localPosition(), Vector3(1, 2, 0));
}

TEST_F(Tweens, ScaledTimeSlowsAndPausesUnlessTheTweenIgnoresIt) {
    GameObject* slow = Make("slow");
    GameObject* menu = Make("menu");
    Tween::MoveTo(slow, {2, 0, 0}, 1, 0, Ease::Linear);
    Tween::MoveTo(menu, Tween::Args().position({2, 0, 0}).time(1).ease(Ease::Linear).ignoreTimeScale(true));
    Time::setTimeScale(0.5f);
    // Thirty frames at half speed are 0.25 s of game time, so the slow object covers 0.5 of 2. The
    // menu object gets the full 0.5 s and is at 1.
    h.Step(30);
    ExpectNear(Pos(slow), {0.5f, 0, 0});
    ExpectNear(Pos(menu), {1, 0, 0});
    Time::setTimeScale(0);
    h.Step(30);
    ExpectNear(Pos(slow), {0.5f, 0, 0});
    EXPECT_EQ(Pos(menu), Vector3(2, 0, 0));
    // The time scale is global, so it is put back to normal after the test.
    Time::setTimeScale(1);
}

TEST_F(Tweens, InactiveObjectsWaitWithTheirTweens) {
    GameObject* go = Make("go");
    Tween::MoveTo(go, {4, 0, 0}, 1, 0, Ease::Linear);
    h.Step(30);
    go->SetActive(false);
    // This wait is twice the tween's length. Had its clock kept running, the object would jump to
    // 4 on waking; instead it goes on from 2 and needs the remaining half second.
    h.Step(120);
    ExpectNear(Pos(go), {2, 0, 0});
    EXPECT_EQ(Tween::Count(go), 1);
    go->SetActive(true);
    h.Step(30);
    EXPECT_EQ(Pos(go), Vector3(4, 0, 0));
}

TEST_F(Tweens, OnCompleteMayStartTheNextTween) {
    GameObject* go = Make("go");
    int legs = 0;
    // The callback starts a move on the same object while the finished one is still being dealt
    // with. The new tween must neither be dropped nor be taken for the old one.
    Tween::MoveTo(go, Tween::Args().position({3, 0, 0}).time(0.5f).onComplete([&] {
        ++legs;
        Tween::MoveTo(go, Tween::Args().position({0, 0, 0}).time(0.5f).onComplete([&] { ++legs; }));
    }));
    h.Step(30);
    EXPECT_EQ(legs, 1);
    EXPECT_EQ(Pos(go), Vector3(3, 0, 0));
    // The second leg was made during a frame and gets no time in it, so its thirty frames need one
    // extra.
    h.Step(31);
    EXPECT_EQ(legs, 2);
    EXPECT_EQ(Pos(go), Vector3(0, 0, 0));
}

TEST_F(Tweens, BadCallsSayWhyAndStartNothing) {
    GameObject* go = Make("go");
    EXPECT_FALSE(Tween::MoveTo(nullptr, {1, 0, 0}, 1));
    EXPECT_TRUE(h.LogContains("Tween.MoveTo: no object to tween"));
    EXPECT_FALSE(Tween::ScaleTo(go, {NAN, 1, 1}, 1));
    EXPECT_TRUE(h.LogContains("Tween.ScaleTo on 'go': target, time and delay must be numbers"));
    // The args do hold a target, but a position is no use to a rotation, so this counts as having
    // none.
    EXPECT_FALSE(Tween::RotateTo(go, Tween::Args().position({1, 0, 0})));
    EXPECT_TRUE(h.LogContains("Tween.RotateTo on 'go': the args carry no target value"));
    EXPECT_FALSE(Tween::MoveTo(go, {1, 0, 0}, INFINITY));
    // Each refused call must leave nothing behind, not even a tween that never moves.
    EXPECT_EQ(Tween::ActiveCount(), 0);
    // A time of zero is allowed, unlike the infinite one above, and the jump happens in the next
    // frame and not in the call.
    EXPECT_TRUE(Tween::MoveBy(go, {1, 0, 0}, 0));
    h.Step(1);
    EXPECT_EQ(Pos(go), Vector3(1, 0, 0)) << "a zero-time tween jumps to its end";
}

TEST_F(Tweens, EngineResetForgetsEveryTween) {
    // Ten seconds is far longer than the test runs, so only the restart can have ended this tween.
    Tween::MoveTo(Make("go"), {1, 0, 0}, 10);
    EXPECT_EQ(Tween::ActiveCount(), 1);
    h.Restart();
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

}  // namespace

DW_REGISTER_COMPONENT_NAMED(Chaser, "TweenTestChaser")
DW_REGISTER_COMPONENT_NAMED(Starter, "TweenTestStarter")
