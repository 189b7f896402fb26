// The three spring bridges on real Box2D with the level digger: their steps
// and waits, the pushes they give (read from the digger's momentum), the
// paired triggers taking turns, the slow digger carried at 8 units per second,
// and the landing that hands the digger back.
#include <algorithm>

#include "PropFixture.h"
#include "engine/core/Time.h"
#include "game/level/AutoSpringBridge.h"
#include "game/level/SpringBridgeEvent.h"
#include "game/level/Violt_SpringBridgeEvent.h"

using namespace dw;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kStep = 0.02f;

class SpringBridge : public dwtest::PropFixture {
protected:
    // The bridge over its pit at x 20 and the digger standing at `startX`.
    GameObject* Build(const char* kind, float startX = 10, float ditch = 10) {
        SpringTrack(ditch);
        bridge = Place(kind, {20, 0.68f, 0});
        EXPECT_NE(SpawnDigger("车1", {startX, 0, 0}), nullptr);
        deck = Child(bridge, "Deck");
        springL = Child(bridge, "SpringL");
        return bridge;
    }
    float deckY() const { return deck->transform()->localPosition().y; }
    float springY() const { return springL->transform()->localScale().y; }
    BoxCollider2D* Trigger(const char* name) const { return Child(bridge, name)->GetComponent<BoxCollider2D>(); }

    // Steps until the digger is taken; returns the game time it happened.
    float UntilTaken(float seconds = 10) {
        EXPECT_TRUE(RunUntil([&] { return Taken(); }, seconds)) << "the bridge never took the digger";
        return Time::time();
    }
    // Steps to `t` (game seconds), recording the largest one-frame change of the digger's momentum on the way.
    void StepTo(float t) {
        Vector2 before = Momentum();
        h->StepUntil([&] {
            const Vector2 now = Momentum();
            const Vector2 d = now - before;
            if (d.y > biggestKick.y) biggestKick = d;
            before = now;
            return Time::time() >= t - 1e-4f;
        }, 60 * 20);
    }
    float SoundTime(const char* clip, float after) const {
        for (const auto& s : Sounds(clip))
            if (s.gt >= after - 1e-4f) return s.gt;
        return -1;
    }

    GameObject* bridge = nullptr;
    GameObject* deck = nullptr;
    GameObject* springL = nullptr;
    Vector2 biggestKick;
};

TEST_F(SpringBridge, AutoSpringBridgeSquashesBouncesThrowsAndHandsBackOnLanding) {
    Build("AutoSpringBridge");
    auto* right = Child(bridge, "R_boxcollider2d")->GetComponent<AutoSpringBridge>();
    HoldRight();
    const float t0 = UntilTaken();

    // 1. Taken, free to fly: rotation frozen, position free, both triggers off.
    EXPECT_EQ(digger->_state, PlayerAniState::Idle);
    EXPECT_TRUE(body()->freezeRotation());
    EXPECT_FALSE(HasFlag(body()->constraints(), RigidbodyConstraints2D::FreezePositionX));
    EXPECT_FALSE(Trigger("L_boxcollider2d")->enabled());
    EXPECT_FALSE(Trigger("R_boxcollider2d")->enabled());
    EXPECT_FALSE(right->isReady);
    EXPECT_NEAR(wheel(0)->drag(), 2, 1e-6);

    // 2. Squashed after 0.1 + 0.2 s.
    StepTo(t0 + 0.3f);
    EXPECT_NEAR(deckY(), -1.4f, 0.01f);
    EXPECT_NEAR(springY(), 0.85f, 0.01f);
    // 3. The bounce starts with its sound.
    StepTo(t0 + 0.3f + 2 * kFrame);
    EXPECT_NEAR(SoundTime("spring_boing", t0), t0 + 0.3f, 2 * kFrame);
    // 5. Settles 0.3 s after the launch at 0.5 s.
    StepTo(t0 + 1.1f + kFrame);
    EXPECT_NEAR(SoundTime("spring_hit", t0), t0 + 0.8f, 2 * kFrame);
    EXPECT_NEAR(deckY(), -1, 0.01f);
    EXPECT_NEAR(springY(), 1, 0.01f);
    EXPECT_FALSE(body()->freezeRotation()) << "released at the settle";
    // 6. Back on its other trigger for the way back; the digger still flies.
    EXPECT_TRUE(Trigger("L_boxcollider2d")->enabled());
    EXPECT_FALSE(Trigger("R_boxcollider2d")->enabled());
    EXPECT_TRUE(right->isReady);
    EXPECT_TRUE(landing()->isOpen) << "the landing hands it back";
    EXPECT_TRUE(Taken());

    EXPECT_TRUE(RunUntil([&] { return !Taken(); }, 5)) << "never handed back";
    EXPECT_EQ(controller(), ControllerType::InertiaController);
    EXPECT_FALSE(landing()->isOpen);
    EXPECT_GT(bodyX(), 34) << "landed on the far side of the gap";
    EXPECT_FALSE(Sounds("truck_down").empty());
}

TEST_F(SpringBridge, AutoSpringBridgeCarriesASlowDiggerAtEightUnitsPerSecond) {
    Build("AutoSpringBridge");
    HoldRight();
    const float t0 = UntilTaken();
    const float launch = t0 + 0.5f;
    StepTo(launch - kFrame);
    biggestKick = {};
    StepTo(launch + 0.1f);
    // 30000 N up on the body and on both wheels for one step.
    EXPECT_NEAR(biggestKick.y, 3 * 30000 * kStep, 150);
    EXPECT_LT(std::fabs(biggestKick.x), 60) << "no sideways throw";

    // Not carried before 0.2 s ...
    EXPECT_LT(body()->velocity().x, 7.5f);
    StepTo(launch + 0.2f + 2 * kFrame);
    // ... then every physics step at 8 units per second until 2 s after the launch.
    while (Time::time() < launch + 2 - 2 * kFrame) {
        EXPECT_NEAR(body()->velocity().x, 8, 1e-3) << "at " << Time::time() - launch << " s after the launch";
        h->Step();
    }
    StepTo(launch + 2.4f);
    EXPECT_EQ(digger->_state, PlayerAniState::Idle);
    const float vx = body()->velocity().x;
    h->StepSeconds(0.2f);
    EXPECT_NE(body()->velocity().x, vx) << "no longer held at 8";
    EXPECT_LT(body()->velocity().x, 8);
}

TEST_F(SpringBridge, AutoSpringBridgeThrowsAFastDiggerWithItsTwoFactors) {
    Build("AutoSpringBridge");
    auto* right = Child(bridge, "R_boxcollider2d")->GetComponent<AutoSpringBridge>();
    HoldRight();
    const float t0 = UntilTaken();
    const float launch = t0 + 0.5f;
    // Faster than 5 units per second as the launch step comes.
    StepTo(launch - 2 * kFrame);
    body()->setVelocity({6, body()->velocity().y});
    biggestKick = {};
    StepTo(launch + 0.1f);
    const float up = right->F_Speed * right->F_SpeedRate * 500, side = right->F_Speed * 50;
    EXPECT_NEAR(biggestKick.y, 3 * up * kStep, 0.08f * 3 * up * kStep + 40);
    EXPECT_GT(biggestKick.x, 3 * side * kStep * 0.5f);
    h->StepSeconds(0.6f);
    EXPECT_GT(std::fabs(body()->velocity().x - 8), 0.05f) << "not carried";
}

TEST_F(SpringBridge, AutoSpringBridgeThrowsADiggerComingBackTheOtherWay) {
    Build("AutoSpringBridge", 38);
    auto* left = Child(bridge, "L_boxcollider2d")->GetComponent<AutoSpringBridge>();
    // As after a trip to the right: the left trigger armed.
    Trigger("L_boxcollider2d")->setEnabled(true);
    Trigger("R_boxcollider2d")->setEnabled(false);
    HoldLeft();
    const float t0 = UntilTaken();
    EXPECT_TRUE(left->fromLeft);
    biggestKick = {};
    StepTo(t0 + 0.6f);
    const float up = left->F_Speed * left->F_SpeedRate * 300, side = left->F_Speed * 50;
    EXPECT_NEAR(biggestKick.y, 3 * up * kStep, 0.08f * 3 * up * kStep + 40);
    EXPECT_LT(biggestKick.x, -3 * side * kStep * 0.5f) << "thrown left";
    StepTo(t0 + 1.2f);
    EXPECT_TRUE(Trigger("R_boxcollider2d")->enabled()) << "armed for the next trip to the right";
    EXPECT_FALSE(Trigger("L_boxcollider2d")->enabled());
    EXPECT_TRUE(RunUntil([&] { return !Taken(); }, 5));
    EXPECT_LT(bodyX(), 16.4f) << "on the road left of the bridge";
}

TEST_F(SpringBridge, PairedTriggersTakeTurns) {
    Build("AutoSpringBridge", 10, 0);
    auto* left = Child(bridge, "L_boxcollider2d")->GetComponent<AutoSpringBridge>();
    auto* right = Child(bridge, "R_boxcollider2d")->GetComponent<AutoSpringBridge>();
    auto trip = [&](bool holdRight) {
        holdRight ? HoldRight() : HoldLeft();
        EXPECT_TRUE(RunUntil([&] { return Taken(); }, 10)) << "not taken";
        EXPECT_TRUE(RunUntil([&] { return !Taken() && left->isReady && right->isReady; }, 10)) << "not handed back";
        Lift();
        h->StepSeconds(2);
    };
    auto armed = [&](const char* name) { return Trigger(name)->enabled(); };
    // Taken by the right trigger, thrown right; now only the left one is armed.
    trip(true);
    EXPECT_FALSE(right->fromLeft);
    EXPECT_GT(bodyX(), 24);
    EXPECT_TRUE(armed("L_boxcollider2d"));
    EXPECT_FALSE(armed("R_boxcollider2d"));
    // The right trigger is off: a digger set down on the middle of the deck drives off it to the right untouched.
    digger->G_CarBody->transform()->setPosition({20, 0.6f, 0});
    StepPhysics(3);
    HoldRight();
    EXPECT_FALSE(RunUntil([&] { return Taken(); }, 3));
    EXPECT_GT(bodyX(), 26);
    Lift();
    h->StepSeconds(1);
    // Coming back from the right, the left trigger takes it and throws it back left; the right one is armed again.
    trip(false);
    EXPECT_TRUE(left->fromLeft);
    EXPECT_LT(bodyX(), 16.4f) << "thrown onto the road on the left";
    EXPECT_TRUE(armed("R_boxcollider2d"));
    EXPECT_FALSE(armed("L_boxcollider2d"));
    // And the right trigger works again.
    trip(true);
    EXPECT_FALSE(right->fromLeft);
    EXPECT_GT(bodyX(), 24);
}

TEST_F(SpringBridge, VioltThrowsBeforeTheBounceAndSwapsItsTriggers) {
    Build("Violt_SpringBridgeEvent", 10, 4.5f);
    auto* right = Child(bridge, "R_boxcollider2d")->GetComponent<Violt_SpringBridgeEvent>();
    HoldRight();
    const float t0 = UntilTaken();
    EXPECT_EQ(digger->_state, PlayerAniState::Idle);
    EXPECT_NEAR(wheel(0)->drag(), 0.5f, 1e-6);
    EXPECT_TRUE(right->goRight);

    // The launch 0.3 s in, while the deck is still going down, and only then the bounce.
    StepTo(t0 + 0.3f - kFrame);
    biggestKick = {};
    StepTo(t0 + 0.4f);
    const float up = right->F_Speed * right->F_SpeedRate * 500, side = right->F_Speed * 500;
    EXPECT_NEAR(biggestKick.y, 3 * up * kStep, 0.08f * 3 * up * kStep + 40);
    EXPECT_NEAR(biggestKick.x, 3 * side * kStep, 0.15f * 3 * side * kStep + 40);
    EXPECT_LT(deckY(), -1.2f) << "thrown while squashed";
    EXPECT_LT(SoundTime("spring_boing", t0), 0) << "no bounce yet";
    EXPECT_NEAR(SoundTime("spring_boing", t0 + 0.4f), -1, 0);
    StepTo(t0 + 1.3f + kFrame);
    EXPECT_NEAR(SoundTime("spring_boing", t0), t0 + 0.5f, 2 * kFrame);
    EXPECT_NEAR(SoundTime("spring_hit", t0), t0 + 1.0f, 2 * kFrame);
    EXPECT_NEAR(deckY(), -1, 0.01f);
    EXPECT_TRUE(Trigger("L_boxcollider2d")->enabled());
    EXPECT_FALSE(Trigger("R_boxcollider2d")->enabled());
    EXPECT_TRUE(RunUntil([&] { return !Taken(); }, 5));
    EXPECT_EQ(controller(), ControllerType::InertiaController);
    EXPECT_GT(bodyX(), 29.5f) << "over the gap";
}

class SpringBridgeEventCase : public SpringBridge {
protected:
    SpringBridgeEvent* Spring() { return Child(bridge, "Trigger")->GetComponent<SpringBridgeEvent>(); }
};

TEST_F(SpringBridgeEventCase, OneWheelOnTheDeckSinksItTheOtherStartsTheSpring) {
    Build("SpringBridgeEvent");
    SpringBridgeEvent* s = Spring();
    // Only the right wheel on the deck: hold the digger there.
    HoldRight();
    ASSERT_TRUE(RunUntil([&] { return digger->wheels[1]->transform()->position().x > 17.5f; }, 6));
    body()->setConstraints(RigidbodyConstraints2D::FreezeAll);
    h->StepSeconds(0.8f);
    EXPECT_NEAR(deckY(), -1.32f, 0.01f);
    EXPECT_NEAR(springY(), 0.9f, 0.01f);
    EXPECT_EQ(s->phase, 0) << "one wheel starts nothing";
    // The left wheel joins it.
    body()->setConstraints(RigidbodyConstraints2D::None);
    EXPECT_TRUE(RunUntil([&] { return s->phase >= 1; }, 3));
    EXPECT_LE(deckY(), -1.53f);
}

struct Approach {
    const char* name;
    bool fast;
};
class SpringBridgeEventLaunch : public SpringBridgeEventCase, public ::testing::WithParamInterface<Approach> {};

TEST_P(SpringBridgeEventLaunch, LaunchesOnceWithTheFactorForTheWheelSpeed) {
    Build("SpringBridgeEvent", GetParam().fast ? 8 : 13.5f, 0);
    SpringBridgeEvent* s = Spring();
    HoldRight();
    if (!GetParam().fast) {
        // Rolling onto the deck with the finger lifted: the wheels turn slower than 250 deg/s.
        h->StepSeconds(0.45f);
        Lift();
    }
    Vector2 before = Momentum();
    float spin = 0;
    ASSERT_TRUE(RunUntil([&] { return s->phase >= 2; }, 8, [&] {
        before = Momentum();
        spin = digger->angularVelocity;
    }));
    // The push goes in at the next physics step.
    Vector2 kick;
    for (int i = 0; i < 3; ++i) {
        const Vector2 b = Momentum();
        h->Step();
        const Vector2 d = Momentum() - b;
        if (d.y > kick.y) kick = d;
    }
    (void)before;
    const bool fastWheels = spin <= -250 || spin >= 250;
    EXPECT_EQ(fastWheels, GetParam().fast) << "wheels at " << spin << " deg/s";
    const float factor = GetParam().fast ? 12000 : 5000;
    EXPECT_NEAR(kick.y, s->speed * factor * kStep, 0.1f * s->speed * factor * kStep + 60);
    EXPECT_NEAR(kick.x, s->speed * 5000 * kStep, 0.25f * s->speed * 5000 * kStep + 60);
    EXPECT_TRUE(body()->freezeRotation());
    EXPECT_NE(controller(), ControllerType::AnimatorController) << "it never takes the digger";

    ASSERT_TRUE(RunUntil([&] { return s->phase == 3; }, 3));
    EXPECT_TRUE(body()->freezeRotation()) << "until 2 s after the deck settles";
    h->StepSeconds(2.1f);
    EXPECT_FALSE(body()->freezeRotation());
    EXPECT_GT(bodyX(), 24.5f) << "on the far side";

    // Back over it and across again: it has launched for this scene.
    Lift();
    HoldLeft();
    ASSERT_TRUE(RunUntil([&] { return bodyX() < 12; }, 12));
    Lift();
    const float launchesBefore = float(Sounds("spring_boing").size());
    HoldRight();
    float maxVy = 0;
    ASSERT_TRUE(RunUntil([&] { return bodyX() > 26; }, 12, [&] { maxVy = std::max(maxVy, body()->velocity().y); }));
    EXPECT_LT(maxVy, 2.5f) << "no second launch";
    EXPECT_EQ(s->phase, 3);
    (void)launchesBefore;
}

INSTANTIATE_TEST_SUITE_P(Approaches, SpringBridgeEventLaunch,
                         ::testing::Values(Approach{"Slow", false}, Approach{"Fast", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
