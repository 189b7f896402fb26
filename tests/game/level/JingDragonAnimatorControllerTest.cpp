// The canyon dragon reacts only to the wheel that leads in the digger's direction
// of travel: "轮_R" of a digger driving right, "轮_L" of one driving left.
#include "LevelFixture.h"
#include "game/level/JingDragonAnimatorController.h"

using namespace dw;

namespace {

// One row pairs the digger's direction flags with the wheel that touches the dragon. The name also
// becomes the test's suffix, so it has to be unique and made of letters, digits or underscores.
struct Traffic {
    const char* name;
    bool isRight, isLeft;
    const char* wheel;
    bool reacts;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would print the
// struct's raw bytes.
void PrintTo(const Traffic& t, std::ostream* os) { *os << t.name; }

class JingDragon : public dwtest::LevelFixture, public ::testing::WithParamInterface<Traffic> {};

TEST_P(JingDragon, ReactsToTheLeadingWheelOnly) {
    BuildScene();
    DiggerMove* car = SpawnDiggerAside();
    ASSERT_NE(car, nullptr);
    Transform* holder = Holder("JingDragon", {30, 0, 0});
    GameObject* creature = Place("creatures/JingDragon_Violet", holder);
    auto* dragon = creature->GetComponent<JingDragonAnimatorController>();
    dragon->target01 = Marker(holder, "Right", 3);
    dragon->target02 = Marker(holder, "Left", -3);
    LookAt(30, 2);
    h->Step();
    car->isRight = GetParam().isRight;
    car->isLeft = GetParam().isLeft;
    // The wheel starts 20 up, clear of the dragon, and moves onto the centre of its collider once
    // the flags are set.
    GameObject* wheel = Wheel(GetParam().wheel, {0, 20, 0});
    MoveTo(wheel, TapPoint(creature));
    const std::string state = State(creature);
    // Either animation counts as a reaction, so the test doesn't depend on which one plays; the
    // voice is expected with the open mouth alone.
    const bool reacted = state == "JingDragon_OpenMouth" || state == "JingDragon_WagTail";
    EXPECT_EQ(reacted, GetParam().reacts) << state;
    EXPECT_EQ(dragon->isBusy, GetParam().reacts);
    if (!reacted) return;
    EXPECT_EQ(Sounds("tyrannosaurus_voice").size(), state == "JingDragon_OpenMouth" ? 1u : 0u);
    // Looking after 2.0 s and again 0.15 s later brackets the 2.1 s busy time.
    Seconds(2.0f);
    EXPECT_TRUE(dragon->isBusy);
    Seconds(0.15f);
    EXPECT_FALSE(dragon->isBusy) << "busy for 2.1 s";
}

INSTANTIATE_TEST_SUITE_P(Wheels, JingDragon,
                         ::testing::Values(Traffic{"RightWheelOfADiggerDrivingRight", true, false, "轮_R", true},
                                           Traffic{"LeftWheelOfADiggerDrivingRight", true, false, "轮_L", false},
                                           Traffic{"LeftWheelOfADiggerDrivingLeft", false, true, "轮_L", true},
                                           Traffic{"RightWheelOfADiggerDrivingLeft", false, true, "轮_R", false},
                                           Traffic{"EitherWheelOfADiggerNotYetDriven", false, false, "轮_R", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
