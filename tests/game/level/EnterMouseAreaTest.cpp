// The mouse hole: the mouse pops out facing a digger coming in with its leading
// wheel and ducks back when a wheel leaves or the child taps it.
#include "LevelFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/level/EnterMouseArea.h"

using namespace dw;

namespace {

// The hole and its trigger area sit under one holder at x 30, and two wheels wait high above. A
// test sets the digger's direction flag, moves a wheel into or out of the area with MoveTo, then
// reads the animator state.
class MouseHole : public dwtest::LevelFixture {
protected:
    void SetUp() override {
        BuildScene();
        car = SpawnDiggerAside();
        ASSERT_NE(car, nullptr);
        Transform* holder = Holder("Mouse", {30, 0, 0});
        hole = Place("creatures/MouseHole", holder);
        ASSERT_NE(hole, nullptr);
        auto* area = GameObject::Create("MouseArea");
        area->layer = 12;
        area->transform()->SetParent(holder, false);
        // The area stays inactive until its collider and G_mouse are set, so the component wakes
        // with both in place. Size 6 x 3 with offset 1.5 makes the trigger cover x 27 to 33 and y
        // 0 to 3.
        area->SetActive(false);
        auto* box = area->AddComponent<BoxCollider2D>();
        box->setIsTrigger(true);
        box->setSize({6, 3});
        box->setOffset({0, 1.5f});
        area->AddComponent<EnterMouseArea>()->G_mouse = hole;
        area->SetActive(true);
        LookAt(30, 2);
        wheelR = Wheel("轮_R", {0, 20, 0});
        wheelL = Wheel("轮_L", {4, 20, 0});
        h->Step();
    }
    bool Out() const { return State(hole) == "MouseAni_Up" || State(hole) == "MouseAni_Wait"; }
    float Turn() const { return hole->transform()->localRotation().eulerAngles().y; }

    DiggerMove* car = nullptr;
    GameObject* hole = nullptr;
    GameObject *wheelR = nullptr, *wheelL = nullptr;
};

TEST_F(MouseHole, PopsOutTowardsADiggerDrivingRightAndDucksWhenTheWheelLeaves) {
    EXPECT_EQ(State(hole), "MouseAni_Hidden");
    // The flag is set before the wheel moves, because the state is already checked right after the
    // entry.
    car->isRight = true;
    MoveTo(wheelR, {29, 1, 0});
    EXPECT_EQ(State(hole), "MouseAni_Up");
    ASSERT_EQ(Sounds("mouse_up").size(), 1u);
    EXPECT_EQ(Sounds("mouse_up")[0].op, "PlaySound");
    EXPECT_EQ(Turn(), 0) << "facing right";
    Seconds(2.5f);
    EXPECT_EQ(State(hole), "MouseAni_Wait");
    MoveTo(wheelR, {40, 20, 0});
    EXPECT_EQ(State(hole), "MouseAni_Down");
    Seconds(0.5f);
    EXPECT_EQ(State(hole), "MouseAni_Hidden");
}

TEST_F(MouseHole, FacesLeftForADiggerDrivingLeft) {
    car->isLeft = true;
    MoveTo(wheelL, {31, 1, 0});
    EXPECT_EQ(State(hole), "MouseAni_Up");
    EXPECT_NEAR(Turn(), 180, 1e-3f);
    MoveTo(wheelL, {20, 20, 0});
    EXPECT_EQ(State(hole), "MouseAni_Down");
}

TEST_F(MouseHole, TheTrailingWheelBringsNoMouseOut) {
    car->isRight = true;
    MoveTo(wheelL, {31, 1, 0});
    EXPECT_EQ(State(hole), "MouseAni_Hidden");
    EXPECT_TRUE(Sounds("mouse_up").empty());
    // Nor does a hidden mouse flash up to duck when that wheel leaves.
    MoveTo(wheelL, {20, 20, 0});
    EXPECT_EQ(State(hole), "MouseAni_Hidden");
}

TEST_F(MouseHole, ATapSendsItBackDown) {
    car->isRight = true;
    // At 27.5 the 0.4 wheel reaches left to 27.1, still inside the area's edge at 27, so the duck
    // below comes from the tap and not from a wheel leaving.
    MoveTo(wheelR, {27.5f, 1, 0});
    Seconds(1);
    ASSERT_TRUE(Out());
    Tap(hole);
    EXPECT_EQ(State(hole), "MouseAni_Down");
}

}  // namespace
