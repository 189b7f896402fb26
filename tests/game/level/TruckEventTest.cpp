// The truck at the finish, from the finish template on real Box2D: it stands
// where it is told, holds still with the small dragon in its bed, lets the
// dragon blink and laugh once when asked, and drives off to the right for good.
#include "LevelFixture.h"
#include "game/level/TruckEvent.h"

using namespace dw;

namespace {

class Truck : public dwtest::LevelFixture {
protected:
    void SetUp() override {
        BuildScene();
        finish = Place("finish/Finish", Holder("Finish", {0, 0, 0}));
        ASSERT_NE(finish, nullptr);
        truck = GameObject::Find("truck_body")->GetComponent<TruckEvent>();
        ASSERT_NE(truck, nullptr);
        truck->T_TruckPos = {30, 1.54f, 0};
        LookAt(30, 2);
        StepPhysics(50);  // a second to settle on its wheels
    }
    float x() const { return truck->transform()->position().x; }
    GameObject* finish = nullptr;
    TruckEvent* truck = nullptr;
};

TEST_F(Truck, StandsWhereItIsToldAndHoldsStill) {
    EXPECT_NEAR(x(), 30, 0.05f);
    EXPECT_NEAR(truck->transform()->position().y, 1.54f, 0.1f) << "on its wheels on the ground";
    ASSERT_EQ(truck->truckWheelsRaduis.size(), 2u);
    EXPECT_FLOAT_EQ(truck->truckWheelsRaduis[0], 0.68f);
    EXPECT_FLOAT_EQ(truck->truckWheelsRaduis[1], 0.68f);
    ASSERT_TRUE(truck->smallDragon);
    EXPECT_EQ(truck->smallDragon->tag, "SmallDragon");
    EXPECT_TRUE(truck->smallDragon->transform()->IsChildOf(truck->transform())) << "the dragon rides in the bed";
    Seconds(3);
    EXPECT_NEAR(x(), 30, 0.05f) << "it rolled away before it was told to";
}

TEST_F(Truck, TheSmallDragonBlinksOnceWhenAsked) {
    ASSERT_EQ(State(truck->smallDragon.get()), "SmallDragon_Idle");
    truck->isPlayAnimation = true;
    h->Step();
    EXPECT_FALSE(truck->isPlayAnimation);
    EXPECT_EQ(State(truck->smallDragon.get()), "SmallDragon_Blink");
    Seconds(2.2f);
    EXPECT_EQ(State(truck->smallDragon.get()), "SmallDragon_Idle") << "once, then back to idle";
}

TEST_F(Truck, DrivesOffToTheRightAndKeepsGoing) {
    truck->isStartMove = true;
    Seconds(1);
    const float after1 = x();
    EXPECT_GT(after1, 30.5f) << "it should be on its way after a second";
    Seconds(2);
    const float after3 = x();
    EXPECT_GT(after3 - after1, after1 - 30) << "it keeps gathering speed";
    for (const auto& w : truck->truckWheels) EXPECT_FALSE(w->GetComponent<Rigidbody2D>()->freezeRotation());
    EXPECT_LT(std::fabs(tiltOf(truck->gameObject())), 20) << "on all its wheels";
}

}  // namespace
