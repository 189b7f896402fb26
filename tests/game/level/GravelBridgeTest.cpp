// The gravel bridge on a real engine: a piece sinks once under the first right
// wheel, gives way when the left wheel leaves it only while the digger drives
// right, and the trigger past the end crumbles what is left five seconds later.
#include "PropFixture.h"
#include "engine/core/Time.h"
#include "game/level/GravelBridgeEvent.h"
#include "game/level/GravelDropOutAni.h"

using namespace dw;

namespace {

// The track lies 20 below the bridge, so the real digger gives the pieces a driving direction
// without touching them. The contacts come from lone wheels that the tests move by hand.
class GravelBridge : public dwtest::PropFixture {
protected:
    void SetUp() override {
        BuildTrack({{-60, -20}, {200, -20}});
        ASSERT_NE(SpawnDigger("车1", {-40, -20, 0}), nullptr);  // the "Car" the pieces ask which way it drives
        bridge = Place("GravelBridgeEvent", {0, 0, 0});
        h->Step();
    }
    GameObject* Piece(int i) const { return Child(bridge, "Gravel" + std::to_string(i)); }
    // Local positions keep the check relative to the piece. In the piece's child order 0 to 2 are
    // the rocks and 3 is the bar with the collider.
    Vector3 Rock(int piece, int rock) const {
        return Piece(piece)->transform()->GetChild(rock)->localPosition();
    }
    Vector3 Above(int piece) const { return Piece(piece)->transform()->position() + Vector3(0, 1.4f, 0); }
    GameObject* bridge = nullptr;
};

TEST_F(GravelBridge, APieceSinksOnceUnderTheFirstRightWheel) {
    GameObject* w = LoneWheel(PropControl::kRightWheel, {-30, 5, 0});
    // The heights are read once, before the first pass, so a sink that added up would show. Rock 1
    // must be 0.15 lower after all three passes, not 0.45.
    const Vector3 before[3] = {Rock(0, 0), Rock(0, 1), Rock(0, 2)};
    const Vector3 sunk[3] = {{-0.02f, -0.09f, 0}, {0.05f, -0.15f, 0}, {0.05f, -0.07f, 0}};
    auto* trigger = Piece(0)->GetComponent<BoxCollider2D>();
    const float offset0 = trigger->offset().y;
    for (int pass = 0; pass < 3; ++pass) {
        // Entering and leaving happen in separate moves, each followed by physics, so the three
        // passes count as three entries, although the piece sinks on the first alone.
        MoveWheel(w, Above(0));
        MoveWheel(w, {-30, 5, 0});
        for (int r = 0; r < 3; ++r) {
            EXPECT_NEAR(Rock(0, r).x, before[r].x + sunk[r].x, 1e-4) << "pass " << pass << " rock " << r;
            EXPECT_NEAR(Rock(0, r).y, before[r].y + sunk[r].y, 1e-4) << "pass " << pass << " rock " << r;
        }
        EXPECT_NEAR(trigger->offset().y, offset0 - 0.05f, 1e-4) << "pass " << pass;
    }
    EXPECT_EQ(Piece(0)->GetComponent<GravelDropOutAni>()->rightWheelEntries, 3);
    EXPECT_NEAR(Rock(1, 1).y, before[1].y, 1e-4) << "the next piece is untouched";
}

// One row says which way the digger drives, which wheel leaves the piece and whether the piece
// should then fall.
struct DropCase {
    const char* name;
    bool drivingRight;
    const char* wheel;
    bool drops;
};

TEST_F(GravelBridge, APieceDropsOnlyWhenTheLeftWheelLeavesItDrivingRight) {
    const DropCase cases[] = {
        {"left wheel leaves, driving right", true, PropControl::kLeftWheel, true},
        {"left wheel leaves, driving left", false, PropControl::kLeftWheel, false},
        {"right wheel leaves, driving right", true, PropControl::kRightWheel, false},
    };
    // The cases use pieces 0, 1 and 2 in turn, since a dropped piece is switched off and could not
    // serve the next case.
    int piece = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        digger->isRight = c.drivingRight;
        digger->isLeft = !c.drivingRight;
        GameObject* w = LoneWheel(c.wheel, Above(piece));
        // The wheel is created already over the piece, so physics has to register the entry before
        // the move away can count as an exit.
        StepPhysics(2);
        const size_t cracks = Sounds("rock_crack").size();
        MoveWheel(w, {-30, 5, 0});
        GameObject* p = Piece(piece);
        auto* bar = p->transform()->GetChild(3)->gameObject()->GetComponent<BoxCollider2D>();
        auto* rock = p->transform()->GetChild(0)->gameObject()->GetComponent<Rigidbody2D>();
        // A drop shows in three ways at once: the bar's collider goes off, the rock's body turns
        // dynamic and a crack sounds. Comparing each with c.drops also proves that none of them
        // happens in the other two cases.
        EXPECT_EQ(!bar->enabled(), c.drops);
        EXPECT_EQ(rock->bodyType() == RigidbodyType2D::Dynamic, c.drops);
        EXPECT_EQ(Sounds("rock_crack").size() > cracks, c.drops);
        const float t0 = Time::time();
        h->StepUntil([&] { return Time::time() >= t0 + 1.05f; });
        EXPECT_EQ(!p->activeSelf(), c.drops) << "a dropped piece is gone a second later";
        // The wheel goes at once, so the next case starts with its own wheel alone.
        DestroyImmediate(w);
        ++piece;
    }
}

TEST_F(GravelBridge, TheEndTriggerCrumblesWhatIsLeftFiveSecondsOnAndGoes) {
    GameObject* crumble = Child(bridge, "Crumble");
    GameObject* w = LoneWheel(PropControl::kRightWheel, crumble->transform()->position());
    StepPhysics(2);
    h->Step();
    const float t0 = Time::time();
    MoveWheel(w, {-30, 5, 0});
    MoveWheel(w, crumble->transform()->position());  // a second entry starts nothing more
    // The looks at 4.9 and 5.1 s bracket the five second delay, with slack for the frames between
    // the entry and the reading of t0.
    h->StepUntil([&] { return Time::time() >= t0 + 4.9f; });
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Piece(i)->transform()->GetChild(3)->gameObject()->GetComponent<BoxCollider2D>()->enabled());
    const size_t cracks = Sounds("rock_crack").size();
    h->StepUntil([&] { return Time::time() >= t0 + 5.1f; });
    // Four intact bars give four cracks. Had the second entry started another countdown, the count
    // would pass cracks + 4 here or at the last check.
    EXPECT_EQ(Sounds("rock_crack").size(), cracks + 4) << "each bar cracks once";
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(Piece(i)->transform()->GetChild(3)->gameObject()->GetComponent<BoxCollider2D>()->enabled()) << i;
        EXPECT_EQ(Piece(i)->transform()->GetChild(0)->gameObject()->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Dynamic);
    }
    // The pieces vanish a second after crumbling, so about 6 s after the entry.
    h->StepUntil([&] { return Time::time() >= t0 + 6.1f; });
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Piece(i)->activeSelf()) << i;
    h->StepUntil([&] { return Time::time() >= t0 + 7.2f; });
    EXPECT_EQ(bridge->transform()->Find("Crumble"), nullptr) << "the trigger removes itself";
    EXPECT_EQ(Sounds("rock_crack").size(), cracks + 4) << "once only";
}

}  // namespace
