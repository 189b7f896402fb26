// Pressing, dragging and releasing parts in the real "assembly" scene: the
// one-part lock, the drop test, flying home and when the lock frees.
#include "WorkshopFixture.h"
#include "game/workshop/DiggerDemoSelect.h"
#include "game/workshop/WorkshopState.h"
#include "game/workshop/MenusStateController.h"
#include "game/workshop/MenusPartDragEvent.h"

using namespace dw;

namespace {

class Drag : public dwtest::WorkshopFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(h->LoadScene("assembly"));
        h->StepSeconds(2.2f);  // the body menu is in place and the lock is free
        ASSERT_FALSE(Workshop().IsDraging);
        slot = GameObject::Find("Digger_Select")->GetComponent<DiggerDemoSelect>();
    }
    static GameObject* Body(int n) { return GameObject::Find("Conveyor_Entirety/G_CarBody/车" + std::to_string(n)); }
    static MenuState State(GameObject* part) { return part->GetComponent<MenusStateController>()->toolState; }
    DiggerDemoSelect* slot = nullptr;
};

TEST_F(Drag, ASecondFingerIsRefusedAndTheLockFreesHalfASecondAfterTheFlyBack) {
    GameObject* first = Body(1);
    GameObject* second = Body(2);
    const Vector3 home1 = first->transform()->position();
    const Vector3 home2 = second->transform()->position();
    Input::InjectFingerDown(0, Screen(Centre(first)));
    Input::InjectFingerDown(1, Screen(Centre(second)));
    h->Step();
    EXPECT_EQ(Sounds("factory_press").size(), 2u) << "every press sounds, refused ones too";
    EXPECT_TRUE(Workshop().IsDraging);
    EXPECT_EQ(Workshop().index, 2);
    EXPECT_EQ(State(first), MenuState::NormalAniState);
    EXPECT_EQ(State(second), MenuState::NormalState);
    h->StepSeconds(0.6f);
    EXPECT_NEAR(first->transform()->localScale().x, 1.2f, 1e-4f);
    EXPECT_NEAR(second->transform()->localScale().x, 0.38f, 1e-4f);

    // The refused finger pulls its part away and lets go: it goes home, the lock stays.
    for (int i = 1; i <= 10; ++i) {
        Input::InjectFingerMove(1, Screen(Centre(second) + Vector3{0, 0.15f, 0}));
        h->Step();
    }
    // Its drag start lifted it in the drawing order; it was never accepted.
    EXPECT_EQ(State(second), MenuState::NormalAniState);
    EXPECT_GT(second->GetComponent<MenusStateController>()->distanceFromStart, 0.05f);
    Input::InjectFingerUp(1);
    h->StepSeconds(0.7f);
    EXPECT_NEAR(Vector3::Distance(second->transform()->position(), home2), 0.0f, 1e-3f);
    EXPECT_EQ(State(second), MenuState::NormalState);
    EXPECT_TRUE(Workshop().IsDraging) << "the first part is still held";

    // The held part is dropped far from the digger: it flies home in 0.5 s and the lock frees 0.5 s after release.
    for (int i = 1; i <= 10; ++i) {
        Input::InjectFingerMove(0, Screen(Centre(first) + Vector3{0.3f, 0.2f, 0}));
        h->Step();
    }
    Input::InjectFingerUp(0);
    h->Step();
    const float released = Time::time();
    EXPECT_EQ(State(first), MenuState::DragEndState);
    EXPECT_EQ(Workshop().index, 0);
    h->StepUntil([&] { return Time::time() >= released + 0.45f; });
    EXPECT_TRUE(Workshop().IsDraging);
    EXPECT_GT(Vector3::Distance(first->transform()->position(), home1), 1e-3f);
    h->StepUntil([&] { return Time::time() >= released + 0.52f; });
    EXPECT_FALSE(Workshop().IsDraging);
    EXPECT_NEAR(Vector3::Distance(first->transform()->position(), home1), 0.0f, 1e-3f);
    h->Step(2);
    EXPECT_EQ(State(first), MenuState::NormalState);
    EXPECT_NEAR(first->transform()->localScale().x, 0.38f, 1e-4f);
}

TEST_F(Drag, ABodyInsideTheSlotButTwoOrMoreAwayFliesBackAndClearsTheSlot) {
    GameObject* body = Body(4);
    const Vector3 far = slot->transform()->position() + Vector3{2.0f, 1.5f, 0};  // 2.5 units away, still overlapping
    dwtest::WorkshopFixture::Drag(body, far);
    EXPECT_FALSE(Workshop().body._StartInstall);
    EXPECT_EQ(State(body), MenuState::DragEndState);
    h->StepSeconds(1.0f);
    EXPECT_EQ(slot->demo(), nullptr);
    EXPECT_TRUE(body->activeSelf());

    // The same body closer than 2 units is mounted.
    dwtest::WorkshopFixture::Drag(body, slot->transform()->position() + Vector3{0.5f, 0.5f, 0});
    EXPECT_EQ(State(body), MenuState::InstallState);
    h->StepSeconds(0.7f);
    ASSERT_NE(slot->demo(), nullptr);
    EXPECT_EQ(slot->demo()->name, "Demo_车4");
    EXPECT_FALSE(body->activeSelf());
}

TEST_F(Drag, PressesWhileTheBeltMovesOnlySoundAndNeverTakeThelock) {
    // Back to a moving belt: the wheel menu comes in.
    dwtest::WorkshopFixture::Drag(Body(6), slot->transform()->position());
    h->StepSeconds(1.0f);
    ASSERT_TRUE(Workshop().IsDraging) << "the wheel menu is moving";
    GameObject* wheel = GameObject::Find("Conveyor_Entirety/G_Wheels/WheelHolder2/轮2");
    ASSERT_NE(wheel, nullptr);
    const int pressesBefore = int(Sounds("factory_press").size());
    const Vector3 at = Centre(wheel);
    Input::InjectFingerDown(0, Screen(at));
    h->Step();
    Input::InjectFingerUp(0);
    h->StepSeconds(4.0f);
    EXPECT_LE(int(Sounds("factory_press").size()), pressesBefore + 1);
    EXPECT_FALSE(Workshop().IsDraging) << "the belt settled and nothing else holds the lock";
}

TEST_F(Drag, TheToolFliesHomeInSixTenthsWhileItsScaleReturnsInHalfASecond) {
    // A tool part on its own, driven through its press handler as the UI event system would.
    auto* menu = GameObject::Create("Menu");
    GameObject* tool = Part("工具2", {0, 0, 0}, "Textures/workshop/tools/工具2");
    tool->transform()->SetParent(menu->transform());
    tool->transform()->setLocalScale({0.9f, 0.9f, 1});
    tool->AddComponent<MenusStateController>();
    auto* drag = tool->AddComponent<MenusTopDragEvent>();
    h->Step();
    Workshop().IsDraging = false;
    Workshop().index = 0;
    drag->OnPress(true);
    h->StepSeconds(0.6f);
    tool->transform()->setLocalPosition({3, 2, 0});
    h->Step();
    drag->OnPress(false);
    const float t0 = Time::time();
    h->StepUntil([&] { return Time::time() >= t0 + 0.52f; });
    EXPECT_NEAR(tool->transform()->localScale().x, 0.9f, 1e-4f);
    EXPECT_GT(tool->transform()->localPosition().x, 0.05f) << "still on its way home";
    h->StepUntil([&] { return Time::time() >= t0 + 0.62f; });
    EXPECT_NEAR(tool->transform()->localPosition().x, 0.0f, 1e-4f);
    EXPECT_NEAR(tool->transform()->localPosition().y, 0.0f, 1e-4f);
}

}  // namespace
