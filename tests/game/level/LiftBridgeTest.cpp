// The lift bridge on real Box2D: the right wheel rolling on takes the digger
// down with the deck on soft springs, the engine start hands it back at the
// bottom, its own springs come back a second later, and the deck is then set
// for the way back up.
#include "PropFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/WheelJoint2D.h"
#include "game/level/LiftBridgeEvent.h"

using namespace dw;

namespace {

// Rides the lift once from road to valley and checks it against the clock. The fixture builds the
// track, the lift and the digger; the test then holds right, takes the moment the digger is taken
// as time zero, and compares deck, body, springs and sounds at set times after it. One frame at 60
// per second is the unit of its time tolerances.
constexpr float kFrame = 1.0f / 60;

class LiftBridge : public dwtest::PropFixture {
protected:
    // The shaft floor lies at -6, below the valley road, so it is the deck that has to bring the
    // digger level with -4.
    void SetUp() override {
        // The road at 0 up to the shaft, the valley road at -4 after it.
        BuildTrack({{-60, 0}, {-3.25f, 0}, {-3.2f, -6}, {3.2f, -6}, {3.25f, -4}, {200, -4}});
        lift = Place("LiftBridgeEvent", {0, 0, 0});
        deck = Child(lift, "Shaft/Deck");
        event = deck->GetComponent<LiftBridgeEvent>();
        ASSERT_NE(SpawnDigger("车1", {-12, 0, 0}), nullptr);
    }
    float deckY() const { return deck->transform()->position().y; }
    bool Armed(const char* name) const { return deck->transform()->Find(name)->gameObject()->GetComponent<BoxCollider2D>()->enabled(); }
    JointSuspension2D Springs() const { return digger->G_CarBody->GetComponent<WheelJoint2D>()->suspension(); }
    // Time of the first listed play not earlier than `after`, with a little slack for rounding. It
    // gives -1 when there is none, which then fails the comparison with the expected time.
    float SoundAt(const char* clip, float after) const {
        for (const auto& s : Sounds(clip))
            if (s.gt >= after - 1e-4f) return s.gt;
        return -1;
    }
    GameObject* lift = nullptr;
    GameObject* deck = nullptr;
    LiftBridgeEvent* event = nullptr;
};

TEST_F(LiftBridge, TakesTheDiggerDownOnSoftSpringsAndHandsItBackAtTheBottom) {
    // Read before the ride, because the lift swaps in softer springs and these values are needed
    // to prove they come back.
    const JointSuspension2D own = Springs();
    const float deck0 = deckY();
    HoldRight();
    ASSERT_TRUE(RunUntil([&] { return Taken(); }, 10));
    const float t0 = Time::time();
    const float body0 = digger->G_CarBody->transform()->position().y;
    EXPECT_NEAR(event->travelTime, 4.0f / 3, 1e-5) << "4 units at 3 units per second";
    EXPECT_EQ(digger->_state, PlayerAniState::None) << "the engine stopped";
    EXPECT_EQ(body()->constraints(), RigidbodyConstraints2D::FreezeAll);
    // The search starts a frame before t0, since the sound may carry the time of the frame before
    // the test saw the digger taken.
    EXPECT_NEAR(SoundAt("bridge_change", t0 - kFrame), t0, 2 * kFrame);
    EXPECT_NEAR(SoundAt("engine_stop", t0 - kFrame), t0, 2 * kFrame);
    EXPECT_NEAR(Springs().dampingRatio, 0.1f, 1e-5) << "soft for the ride";
    EXPECT_TRUE(Armed("L_LiftBridge")) << "set for the way back up";
    EXPECT_FALSE(Armed("R_LiftBridge"));

    // Half of the 4/3 second trip: 2/3 s at 3 units per second is 2 units down.
    h->StepUntil([&] { return Time::time() >= t0 + 2.0f / 3; });
    EXPECT_NEAR(deckY(), deck0 - 2, 0.1f) << "halfway down";
    EXPECT_NEAR(digger->G_CarBody->transform()->position().y, body0 - 2, 0.1f) << "the body rides with it";
    EXPECT_EQ(controller(), ControllerType::AnimatorController);

    // One frame beyond the trip's end, so that the last step of the movement has been made.
    h->StepUntil([&] { return Time::time() >= t0 + 4.0f / 3 + kFrame; });
    EXPECT_NEAR(deckY(), deck0 - 4, 1e-4);
    EXPECT_NEAR(SoundAt("engine_start", t0), t0 + 4.0f / 3, 2 * kFrame) << "handed back at the bottom";
    EXPECT_EQ(controller(), ControllerType::InertiaController);
    EXPECT_EQ(body()->constraints(), RigidbodyConstraints2D::None);
    EXPECT_EQ(wheel(0)->constraints(), RigidbodyConstraints2D::None);
    EXPECT_NEAR(Springs().dampingRatio, 0.1f, 1e-5) << "still soft for a second";

    h->StepUntil([&] { return Time::time() >= t0 + 4.0f / 3 + 1 + 2 * kFrame; });
    EXPECT_NEAR(Springs().dampingRatio, own.dampingRatio, 1e-5) << "its own springs back";
    EXPECT_NEAR(Springs().frequency, own.frequency, 1e-5);
    // The finger pressed by HoldRight was never lifted, so control returns to it without a new
    // press.
    EXPECT_EQ(controller(), ControllerType::PlayerController) << "the finger still down drives it on";
    EXPECT_TRUE(RunUntil([&] { return bodyX() > 10; }, 6)) << "off the deck into the valley";
    // A wide tolerance, as the body is now rolling on its own springs instead of being frozen to
    // the deck.
    EXPECT_NEAR(digger->G_CarBody->transform()->position().y, body0 - 4, 0.6f);
}

}  // namespace
