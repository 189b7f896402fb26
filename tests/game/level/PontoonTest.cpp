// The pontoon bridge on real Box2D: frozen at rest until a wheel enters the
// entry trigger, floating on the water while the digger crosses, frozen again
// when a wheel leaves the exit trigger.
#include "PropFixture.h"
#include "game/level/PontoonEnterEvent.h"
#include "game/level/PontoonExitEvent.h"

using namespace dw;

namespace {

// Moves a lone wheel through the crossing's two triggers and reads the result from the constraints
// of the pontoons listed on the entry component. SetUp places the crossing and steps once, so
// every check starts after its components have run. The track lies 20 units below, out of the
// crossing's way.
class Pontoons : public dwtest::PropFixture {
protected:
    void SetUp() override {
        BuildTrack({{-60, -20}, {200, -20}});
        crossing = Place("PontoonCrossing", {0, 0, 0});
        enter = Find<PontoonEnterEvent>(crossing, "PontoonEnter");
        h->Step();
    }
    // Not the opposite of NoneFrozen: with some pontoons frozen and some free both return false,
    // so the test asks both. With an empty list both return true, which is why the count of 9 is
    // asserted first.
    bool AllFrozen() const {
        for (const auto& p : enter->PontoonArray)
            if (p->constraints() != RigidbodyConstraints2D::FreezeAll) return false;
        return true;
    }
    bool NoneFrozen() const {
        for (const auto& p : enter->PontoonArray)
            if (p->constraints() != RigidbodyConstraints2D::None) return false;
        return true;
    }
    GameObject* crossing = nullptr;
    PontoonEnterEvent* enter = nullptr;
};

TEST_F(Pontoons, FrozenOutsideTheirTriggersAndFloatingBetween) {
    ASSERT_EQ(enter->PontoonArray.size(), 9u);
    EXPECT_TRUE(AllFrozen()) << "at rest when the scene starts";
    const Vector3 at = enter->PontoonArray[4]->transform()->position();
    StepPhysics(100);
    EXPECT_NEAR(enter->PontoonArray[4]->transform()->position().y, at.y, 1e-4) << "nothing moves them while frozen";

    struct Move {
        const char* name;
        const char* wheel;
        const char* trigger;  // moved into this one, then out again
        bool floating;        // afterwards
    };
    // The rows share one crossing and each starts from the state the row before left. The crate at
    // the exit expects floating only because the wheel before it freed the pontoons, so the order
    // matters.
    const Move moves[] = {
        {"something else at the entry", "Crate", "PontoonEnter", false},
        {"a wheel at the entry", PropControl::kRightWheel, "PontoonEnter", true},
        {"something else leaving the exit", "Crate", "PontoonExit", true},
        {"a wheel leaving the exit", PropControl::kLeftWheel, "PontoonExit", false},
        {"back in at the entry", PropControl::kLeftWheel, "PontoonEnter", true},
    };
    for (const auto& m : moves) {
        GameObject* w = LoneWheel(m.wheel, {-40, 10, 0});
        MoveWheel(w, Child(crossing, m.trigger)->transform()->position());
        MoveWheel(w, {-40, 10, 0});
        EXPECT_EQ(NoneFrozen(), m.floating) << m.name;
        EXPECT_EQ(AllFrozen(), !m.floating) << m.name;
        // Destroyed at once, so no wheel is left over when the next row creates its own.
        DestroyImmediate(w);
    }
    // Refrozen, they are also at rest.
    GameObject* w = LoneWheel(PropControl::kRightWheel, {-40, 10, 0});
    // The last row left the pontoons floating, so this pass freezes bodies that were free to move,
    // and the exact zeros below show that their speeds were cleared.
    MoveWheel(w, Child(crossing, "PontoonExit")->transform()->position());
    MoveWheel(w, {-40, 10, 0});
    for (const auto& p : enter->PontoonArray) {
        EXPECT_EQ(p->velocity().Magnitude(), 0);
        EXPECT_EQ(p->angularVelocity(), 0);
    }
}

}  // namespace
