// The moving bridge and its callers on real Box2D: the carry's waits and
// travel with the digger kept on the deck, the engine off and on again, the
// triggers armed for the way back, the 12-unit rule for calling the deck over,
// and a gem approach called off (the ore glowing again) when the digger rolls on.
#include "PropFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/anim/Animator.h"
#include "game/gems/TestGemsDestroy.h"
#include "game/level/EnterMoveBridge.h"
#include "game/level/MoveBridgeEvent.h"

using namespace dw;

namespace {

constexpr float kFrame = 1.0f / 60;

class MoveBridge : public dwtest::PropFixture {
protected:
    // A chasm from x 20 to 38.2 with the bridge's root at its left edge.
    void Build(float startX) {
        BuildTrack({{-60, 0}, {19.9f, 0}, {20, -4.7f}, {38.2f, -4.7f}, {38.3f, 0}, {200, 0}});
        bridge = Place("MoveBridgeEvent", {20, 0, 0});
        deck = Child(bridge, "Deck");
        move = deck->GetComponent<MoveBridgeEvent>();
        if (startX > -1e8f) {
            ASSERT_NE(SpawnDigger("车1", {startX, 0, 0}), nullptr);
        }
    }
    float deckX() const { return deck->transform()->position().x; }
    bool Armed(const char* name) const { return deck->transform()->Find(name)->gameObject()->GetComponent<BoxCollider2D>()->enabled(); }
    float SoundAt(const char* clip, float after, const char* op = nullptr) const {
        for (const auto& e : Events("sound"))
            if (e.value("clip", "") == clip && e.value("gt", 0.0f) >= after - 1e-4f && (!op || e.value("op", "") == op))
                return e.value("gt", 0.0f);
        return -1;
    }
    // Moves the deck to `x` at once, as after a trip, and arms the trigger facing a digger coming that way.
    void DeckAt(float x, bool armRight) {
        const Vector3 p = deck->transform()->position();
        deck->transform()->setPosition({x, p.y, p.z});
        PairedTriggers::Arm(move->L_boxcollider2d, move->R_boxcollider2d, armRight);
    }

    GameObject* bridge = nullptr;
    GameObject* deck = nullptr;
    MoveBridgeEvent* move = nullptr;
};

TEST_F(MoveBridge, CarriesTheDiggerAcrossWithTheEngineOffAndHandsItBackAtTheFarEnd) {
    Build(12);
    EXPECT_NEAR(move->travelTime, 3, 1e-5) << "9 units at 3 units per second";
    HoldRight();
    ASSERT_TRUE(RunUntil([&] { return Taken(); }, 10));
    const float t0 = Time::time();
    const float deck0 = deckX(), body0 = bodyX();
    EXPECT_EQ(move->Dir, BridgeDirection::Right);
    EXPECT_EQ(digger->_state, PlayerAniState::None) << "engine off";
    EXPECT_NEAR(SoundAt("engine_stop", t0 - kFrame), t0, 2 * kFrame);
    EXPECT_EQ(body()->constraints(), RigidbodyConstraints2D::FreezeAll);
    EXPECT_GT(body0 - 0.95f, deck0 - 4.5f) << "both wheels on the deck";

    // 0.5 s wait, then the loop, then 0.5 s of tween delay before anything moves.
    h->StepUntil([&] { return Time::time() >= t0 + 0.95f; });
    EXPECT_NEAR(SoundAt("bridge_1_loop", t0, "Play"), t0 + 0.5f, 2 * kFrame);
    EXPECT_NEAR(deckX(), deck0, 1e-4);
    EXPECT_NEAR(bodyX(), body0, 0.02f);
    float lowestWheel = 1e9f;
    h->StepUntil([&] {
        lowestWheel = std::min(lowestWheel, digger->wheels[0]->transform()->position().y);
        return Time::time() >= t0 + 2.5f;
    });
    EXPECT_NEAR(deckX(), deck0 + 4.5f, 0.1f) << "halfway at 1.5 s of 3";
    EXPECT_NEAR(bodyX() - body0, deckX() - deck0, 0.05f) << "the body travels with the deck";
    EXPECT_GT(lowestWheel, 0.3f) << "the wheels stay on the deck";
    EXPECT_EQ(controller(), ControllerType::AnimatorController);

    h->StepUntil([&] { return Time::time() >= t0 + 4 + kFrame; });
    EXPECT_NEAR(deckX(), deck0 + 9, 1e-4);
    EXPECT_NEAR(bodyX(), body0 + 9, 0.05f);
    EXPECT_NEAR(SoundAt("engine_start", t0), t0 + 4, 2 * kFrame) << "engine hand-back at 4 s";
    EXPECT_NEAR(SoundAt("bridge_1_loop", t0 + 1, "Stop"), t0 + 4, 2 * kFrame);
    EXPECT_EQ(wheel(0)->constraints(), RigidbodyConstraints2D::None);
    EXPECT_TRUE(Armed("L_boxcollider2d")) << "armed for the way back";
    EXPECT_FALSE(Armed("R_boxcollider2d"));
    h->StepUntil([&] { return Time::time() >= t0 + 4.85f; });
    EXPECT_EQ(controller(), ControllerType::PlayerController) << "the finger still down drives it on";
    EXPECT_TRUE(RunUntil([&] { return bodyX() > 42; }, 5)) << "off the deck onto the far side";
}

TEST_F(MoveBridge, CarriesItBackTheOtherWay) {
    Build(50);  // clear of the right caller, which would call the deck from where it starts
    DeckAt(33.6f, false);
    HoldLeft();
    ASSERT_TRUE(RunUntil([&] { return Taken(); }, 10));
    EXPECT_EQ(move->Dir, BridgeDirection::Left);
    const float t0 = Time::time();
    const float body0 = bodyX();
    h->StepUntil([&] { return Time::time() >= t0 + 4 + kFrame; });
    EXPECT_NEAR(deckX(), 33.6f - 9, 1e-3);
    EXPECT_NEAR(bodyX(), body0 - 9, 0.1f);
    EXPECT_TRUE(Armed("R_boxcollider2d"));
    EXPECT_FALSE(Armed("L_boxcollider2d"));
}

TEST_F(MoveBridge, ACallerBringsTheDeckOverFromTheFarSideAndLetsTheDiggerOn) {
    Build(8);
    DeckAt(33.6f, false);  // waiting on the far side, as after a trip
    HoldRight();
    ASSERT_TRUE(RunUntil([&] { return Taken(); }, 10));
    const float t0 = Time::time();
    auto* caller = Child(bridge, "CallerLeft")->GetComponent<EnterMoveBridge>();
    EXPECT_GT(caller->wheelDistance, 12);
    EXPECT_EQ(caller->approachSide, ApproachSide::Left);
    EXPECT_EQ(digger->_state, PlayerAniState::Idle);
    EXPECT_EQ(body()->constraints(), RigidbodyConstraints2D::FreezeAll);
    EXPECT_LT(bodyX(), 20 - 2) << "held well before the edge";
    EXPECT_NEAR(SoundAt("bridge_1_loop", t0 - kFrame, "Play"), t0, 2 * kFrame);
    h->StepUntil([&] { return Time::time() >= t0 + 0.45f; });
    EXPECT_NEAR(deckX(), 33.6f, 1e-4) << "the deck leaves after 0.5 s";
    h->StepUntil([&] { return Time::time() >= t0 + 3.45f; });
    EXPECT_NEAR(deckX(), 24.6f, 0.2f) << "3 s of travel after the 0.5 s delay";
    EXPECT_EQ(controller(), ControllerType::AnimatorController) << "held until 3.5 s";
    h->StepUntil([&] { return Time::time() >= t0 + 3.5f + kFrame; });
    EXPECT_EQ(controller(), ControllerType::PlayerController) << "released, and the finger drives it on";
    EXPECT_TRUE(Armed("R_boxcollider2d"));
    EXPECT_FALSE(Armed("L_boxcollider2d"));
    // It rolls onto the deck and is carried across.
    ASSERT_TRUE(RunUntil([&] { return Taken(); }, 6));
    ASSERT_TRUE(RunUntil([&] { return !Taken(); }, 6));
    EXPECT_TRUE(RunUntil([&] { return bodyX() > 42; }, 5));
}

struct CallCase {
    float distance;  // from the entering wheel to the deck's centre
    bool called;
};
class CallDistance : public MoveBridge, public ::testing::WithParamInterface<CallCase> {};

TEST_P(CallDistance, ADeckTwelveUnitsOrCloserIsNotCalled) {
    Build(-1e9f);
    auto* caller = Child(bridge, "CallerLeft")->GetComponent<EnterMoveBridge>();
    const Vector3 c = caller->transform()->position();
    DeckAt(c.x + GetParam().distance, false);
    const float deckBefore = deckX();
    // The digger the caller holds waits far away; a wheel of its name is set down for it.
    BuildTrack({{-60, -10}, {200, -10}});
    ASSERT_NE(SpawnDigger("车1", {-40, -10, 0}), nullptr);
    // A wheel set down right inside the caller, level with the deck's centre.
    GameObject* w = GameObject::Create(PropControl::kRightWheel);
    deck->transform()->setPosition({deckBefore, c.y, 0});
    w->transform()->setPosition({c.x, c.y, 0});
    // Dynamic and weightless: a kinematic body would not touch the caller's static trigger.
    w->AddComponent<Rigidbody2D>()->setGravityScale(0);
    w->AddComponent<CircleCollider2D>()->setRadius(0.2f);
    h->StepSeconds(1.5f);
    EXPECT_NEAR(caller->wheelDistance, GetParam().distance, 1e-3);
    EXPECT_EQ(deckX() != deckBefore, GetParam().called) << "deck at " << deckX();
    EXPECT_EQ(Taken(), GetParam().called);
}

INSTANTIATE_TEST_SUITE_P(Distances, CallDistance,
                         ::testing::Values(CallCase{11.5f, false}, CallCase{12.0f, false}, CallCase{12.5f, true}),
                         [](const auto& info) { return "d" + std::to_string(int(info.param.distance * 10)); });

TEST_F(MoveBridge, RollingOnDuringAGemApproachCallsItOff) {
    Build(12);
    // As the gem approach leaves it: taken, driving to the ore, second tap pending.
    digger->_ControllerState = ControllerType::AnimatorController;
    digger->B_IsStartMove = true;
    digger->clickNumber = 2;
    digger->_state = PlayerAniState::Mine;
    // The tapped ore, its glow put out when it was tapped.
    GameObject* ore = GameObject::Create("Ore");
    ore->transform()->setPosition({-30, 5, 0});
    auto* glow = ore->AddComponent<Animator>();
    glow->setController(Resources::Load<AnimatorController>("Animations/gems/GlowController"));
    ore->AddComponent<TestGemsDestroy>()->Glod_animator = glow;
    digger->S_GemsCollider = ore;
    glow->Play("Empty");
    h->Step();
    ASSERT_TRUE(glow->GetCurrentAnimatorStateInfo(0).IsName("Empty"));
    // Something rolls into the deck's armed trigger.
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->setPosition({deck->transform()->position().x + 2.5f, 2, 0});
    crate->AddComponent<Rigidbody2D>();
    crate->AddComponent<CircleCollider2D>()->setRadius(0.3f);
    ASSERT_TRUE(RunUntil([&] { return move->lastEntered.get() == crate; }, 3));
    EXPECT_FALSE(digger->B_IsStartMove);
    EXPECT_EQ(digger->clickNumber, 1);
    EXPECT_EQ(digger->_state, PlayerAniState::Idle);
    h->Step();
    EXPECT_TRUE(glow->GetCurrentAnimatorStateInfo(0).IsName("GemAnimation")) << "the ore glows again";
    EXPECT_NEAR(deckX(), 24.6f, 1e-4) << "a crate is not carried";
}

}  // namespace
