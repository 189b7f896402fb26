// The conveyor in the real "assembly" scene: the first move, a later move and
// the move that carries the last menu away, with the menus locked meanwhile.
#include "WorkshopFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/workshop/WorkshopState.h"
#include "game/workshop/MenusChangeTools.h"

using namespace dw;

namespace {

// SetUp loads the scene but steps no frame, so each test decides when the first move starts. Later
// moves are started by hand through tools and isMove.
class Conveyor : public dwtest::WorkshopFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(h->LoadScene("assembly"));
        belt = MenusChangeTools::Find();
        ASSERT_NE(belt, nullptr);
    }
    static float X(const Ref<GameObject>& menu) { return menu->transform()->position().x; }
    static bool ColliderOn(const Ref<GameObject>& menu) { return menu->GetComponent<BoxCollider2D>()->enabled(); }
    MenusChangeTools* belt = nullptr;
};

TEST_F(Conveyor, TheBodyMenuRollsInOverTwoSecondsWithTheMenusLocked) {
    // The first frame of the workshop starts the move.
    h->Step();
    // isMove is a request, cleared by the frame that starts the move; IsDraging is what stays set
    // while the menus travel.
    EXPECT_FALSE(belt->isMove);
    const float t0 = Time::time();
    const float start = X(belt->G_CarBody);
    EXPECT_GT(start, 10.0f);
    EXPECT_NEAR(belt->wheelsGap, 20.0f, 1e-4f);
    EXPECT_EQ(Sounds("factory_conveyor1").size(), 1u);
    h->StepUntil([&] { return Time::time() >= t0 + 1.0f; });
    // Halfway through the 2 s the menu has half its way left. From a start of 20 it would be at
    // 10, moving about 0.17 a frame at 60 frames a second, so 0.4 allows a frame or two.
    EXPECT_NEAR(X(belt->G_CarBody), start / 2, 0.4f) << "linear";
    EXPECT_TRUE(Workshop().IsDraging);
    EXPECT_FALSE(ColliderOn(belt->G_CarBody));
    EXPECT_FALSE(ColliderOn(belt->G_Wheels));
    // The checks at 1.95 s and 2.05 s close in on the end of the move from both sides: still
    // locked, then unlocked with the menu at 0.
    h->StepUntil([&] { return Time::time() >= t0 + 1.95f; });
    EXPECT_TRUE(Workshop().IsDraging);
    h->StepUntil([&] { return Time::time() >= t0 + 2.05f; });
    EXPECT_FLOAT_EQ(X(belt->G_CarBody), 0.0f);
    EXPECT_FALSE(Workshop().IsDraging);
    EXPECT_TRUE(ColliderOn(belt->G_CarBody));
    // The belt background now rides with the body menu.
    EXPECT_EQ(belt->G_ConveyorBG->transform()->parent(), belt->G_CarBody->transform());
}

TEST_F(Conveyor, LaterMovesTakeThreeAndAHalfSecondsAndTheLastMenuLeavesByTwentyFiveUnits) {
    // Longer than the 2 s first move, which has to be over before another is asked for.
    h->StepSeconds(2.2f);
    ASSERT_FALSE(Workshop().IsDraging);
    belt->tools = PartKind::Wheels;
    // Both fields are set before the step, because that frame starts the move towards the menu
    // named by tools.
    belt->isMove = true;
    h->Step();
    const float t0 = Time::time();
    EXPECT_TRUE(belt->G_Wheels->activeSelf());
    // One frame of travel fits in the tolerance: 20 units in 3.5 s is about 0.095 a frame.
    EXPECT_NEAR(X(belt->G_Wheels), belt->wheelsGap, 0.1f) << "placed one gap right of the body menu";
    EXPECT_FALSE(ColliderOn(belt->G_CarBody));
    h->StepUntil([&] { return Time::time() >= t0 + 3.4f; });
    EXPECT_TRUE(Workshop().IsDraging);
    EXPECT_TRUE(belt->G_CarBody->activeSelf());
    h->StepUntil([&] { return Time::time() >= t0 + 3.55f; });
    EXPECT_FLOAT_EQ(X(belt->G_Wheels), 0.0f);
    EXPECT_FALSE(belt->G_CarBody->activeSelf()) << "the menu that slid out is hidden";
    EXPECT_FALSE(Workshop().IsDraging);

    // The stages between are skipped by putting the tool menu at 0 by hand, where a menu rests
    // once it has rolled in.
    belt->G_TopTool->SetActive(true);
    belt->G_TopTool->transform()->setPosition({0, 0, 0});
    const float bgBefore = belt->G_ConveyorBG->transform()->position().x;
    belt->tools = PartKind::Eixt;
    belt->isMove = true;
    h->Step();
    const float t1 = Time::time();
    h->StepUntil([&] { return Time::time() >= t1 + 3.55f; });
    EXPECT_FLOAT_EQ(X(belt->G_TopTool), -25.0f);
    // Compared with its own earlier place, since the background need not start at 0; it travels
    // the same 25 units as the menu.
    EXPECT_NEAR(belt->G_ConveyorBG->transform()->position().x, bgBefore - 25.0f, 0.05f);
    // After the last move the background hangs under the belt itself and no longer under a menu.
    EXPECT_EQ(belt->G_ConveyorBG->transform()->parent(), belt->transform());
    EXPECT_FALSE(Workshop().IsDraging);
}

}  // namespace
