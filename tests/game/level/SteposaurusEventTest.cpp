// The stegosaurus: a wheel makes it wag its tail or open its mouth with a call,
// and while either of those is showing it ignores wheels, even once its busy
// flag has been cleared.
#include <map>

#include "LevelFixture.h"
#include "game/level/SteposaurusEvent.h"

using namespace dw;

namespace {

class Stegosaurus : public dwtest::LevelFixture {
protected:
    void SetUp() override {
        BuildScene();
        Transform* holder = Holder("Stegosaurus", {30, 0, 0});
        creature = Place("creatures/Stegosaurus", holder);
        ASSERT_NE(creature, nullptr);
        steg = creature->GetComponent<SteposaurusEvent>();
        steg->T_LeftPoint = Marker(holder, "Left", -3);
        steg->T_RightPoint = Marker(holder, "Right", 3);
        LookAt(30, 2);
        wheelR = Wheel("轮_R", {0, 20, 0});
        wheelL = Wheel("轮_L", {4, 20, 0});
        h->Step();
    }
    bool Reacting() const {
        const std::string s = State(creature);
        return s == "Green_StegosaurusOpenMouth" || s == "Green_StegosaurusWagTail";
    }
    GameObject* creature = nullptr;
    SteposaurusEvent* steg = nullptr;
    GameObject *wheelR = nullptr, *wheelL = nullptr;
};

TEST_F(Stegosaurus, IgnoresWheelsWhileAReactionShowsEvenWhenNoLongerBusy) {
    MoveTo(wheelR, TapPoint(creature));
    ASSERT_TRUE(Reacting());
    const std::string state = State(creature);
    const size_t voices = Sounds("rhamphorhynchus_voice").size();
    Seconds(0.5f);
    steg->isBusy = false;  // as if the busy time had run out while the clip still plays
    const float shown = AnimatorOf(creature)->GetCurrentAnimatorStateInfo(0).normalizedTime;
    MoveTo(wheelL, TapPoint(creature));
    EXPECT_EQ(State(creature), state);
    EXPECT_GT(AnimatorOf(creature)->GetCurrentAnimatorStateInfo(0).normalizedTime, shown) << "the reaction started over";
    EXPECT_FALSE(steg->isBusy) << "the ignored wheel made it busy";
    EXPECT_EQ(Sounds("rhamphorhynchus_voice").size(), voices);
}

TEST_F(Stegosaurus, WagsOrCallsAndOnlyTheMouthMakesASound) {
    std::map<std::string, int> seen;
    for (int i = 0; i < 16; ++i) {
        MoveTo(wheelR, TapPoint(creature));
        ASSERT_TRUE(Reacting()) << "reaction " << i;
        ++seen[State(creature)];
        EXPECT_TRUE(steg->isBusy);
        MoveTo(wheelR, {0, 20, 0});
        Seconds(2.0f);
        ASSERT_FALSE(steg->isBusy) << "busy for 1.9 s";
        ASSERT_FALSE(Reacting()) << "back to walking";
    }
    EXPECT_GT(seen["Green_StegosaurusOpenMouth"], 0);
    EXPECT_GT(seen["Green_StegosaurusWagTail"], 0);
    EXPECT_EQ(int(Sounds("rhamphorhynchus_voice").size()), seen["Green_StegosaurusOpenMouth"]);
}

}  // namespace
