// Small fingers in the real "assembly" scene: a thin arm 14 px thick is taken
// by a touch beside its picture, and a touch well away takes nothing.
#include "WorkshopFixture.h"
#include "engine/ui/UIEventSystem.h"
#include "game/workshop/MenusChangeTools.h"
#include "game/workshop/MenusStateController.h"

using namespace dw;

namespace {

class Touch : public dwtest::WorkshopFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(h->LoadScene("assembly"));
        h->StepSeconds(2.2f);  // the body menu is in place and parts can be taken
        // Bring the small-arm menu onto the belt in place of the bodies.
        auto* conveyor = GameObject::Find("Conveyor_Entirety")->GetComponent<MenusChangeTools>();
        GameObject* bodies = conveyor->G_CarBody.get();
        menu = conveyor->G_SmallArm.get();
        ASSERT_TRUE(bodies && menu);
        bodies->SetActive(false);
        menu->SetActive(true);
        menu->transform()->setPosition({0, 0, 0});
        h->Step(2);
        arm = GameObject::Find("Conveyor_Entirety/G_SmallArm/吊臂小2");
        ASSERT_NE(arm, nullptr);
    }
    MenuState State() const { return arm->GetComponent<MenusStateController>()->toolState; }
    // The top middle of the part's picture near its thick end, in screen pixels (bottom-left origin).
    Vector2 PictureTop() const {
        const Bounds b = arm->GetComponent<SpriteRenderer>()->bounds();
        return Screen({b.min.x + 0.15f * b.size().x, b.max.y, 0});
    }
    GameObject* menu = nullptr;
    GameObject* arm = nullptr;
};

TEST_F(Touch, AThinArmIsTakenByATouch30PixelsBesideItsPicture) {
    const Bounds b = arm->GetComponent<SpriteRenderer>()->bounds();
    const float thickPx = b.size().y * 72;  // 72 px a unit on a 720 px high screen
    ASSERT_LT(thickPx, 40.0f) << "the arm is drawn thin";

    const Vector2 beside = PictureTop() + Vector2{0, 30};
    EXPECT_EQ(UIEventSystem::Raycast(beside), arm);
    const size_t pressesBefore = Sounds("factory_press").size();
    Input::InjectFingerDown(0, beside);
    h->Step();
    EXPECT_EQ(Sounds("factory_press").size(), pressesBefore + 1);
    EXPECT_EQ(State(), MenuState::NormalAniState) << "taken";
    // It follows the finger from there.
    const Vector3 before = arm->transform()->position();
    for (int i = 1; i <= 10; ++i) {
        Input::InjectFingerMove(0, beside + Vector2{0, 8.0f * i});
        h->Step();
    }
    EXPECT_GT(arm->transform()->position().y, before.y + 0.8f);
    Input::InjectFingerUp(0);
    h->StepSeconds(1);
    EXPECT_EQ(State(), MenuState::NormalState) << "flew home";
}

TEST_F(Touch, ATouchWellAwayFromTheArmTakesNothing) {
    const Vector2 away = PictureTop() + Vector2{0, 80};
    EXPECT_NE(UIEventSystem::Raycast(away), arm);
    Input::InjectFingerDown(0, away);
    h->Step();
    Input::InjectFingerUp(0);
    h->Step();
    EXPECT_EQ(State(), MenuState::NormalState);
}

}  // namespace
