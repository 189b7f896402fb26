// The whole workshop in the real "assembly" scene, driven by touches: one
// part of each kind dragged onto the digger, in order, until the level map is asked for.
#include "WorkshopFixture.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "game/core/App.h"
#include "game/core/MgrData.h"
#include "game/core/MgrLevel.h"
#include "game/workshop/DiggerDemoSelect.h"
#include "game/workshop/WorkshopState.h"
#include "game/workshop/MenusChangeTools.h"

using namespace dw;

namespace {

// The belt and the slot take turns: a part is dragged from the menu on the belt to its mount point
// on the slot, then the belt brings the next menu. Each test step therefore waits for the belt
// before it looks for a part.
class Build : public dwtest::WorkshopFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(h->LoadScene("assembly"));
        // Subscribed before the first frame is stepped, so a request made at any point of the
        // build lands in the list. The callback captures the fixture, and the subscription is held
        // as its member.
        requestedSub = App::Level()->SceneLoadRequested.Subscribe([this](const std::string& s) { requested.push_back(s); });
        belt = MenusChangeTools::Find();
        ASSERT_NE(belt, nullptr);
        slot = GameObject::Find("Digger_Select")->GetComponent<DiggerDemoSelect>();
        h->Step(2);  // the conveyor's first frame starts the body menu's move
    }
    // The takeable part of that name in the menu on the belt (its hit collider is on).
    static GameObject* MenuPart(const std::string& menu, const std::string& name) {
        GameObject* m = GameObject::Find("Conveyor_Entirety/" + menu);
        if (!m) return nullptr;
        for (auto* c : m->GetComponentsInChildren<Collider2D>()) {
            // A matching name is not enough: a part with its collider off is passed over, and the
            // first one with it on is returned. Null means the menu is not found or has no
            // takeable part of that name.
            if (c->gameObject()->name == name && c->enabled()) return c->gameObject();
        }
        return nullptr;
    }
    void WaitForBelt() {
        // IsDraging also stays set while the belt moves, so its clearing marks the menu as ready.
        // The wait gives up after 600 frames without failing here; a stuck belt shows in the check
        // of belt->tools that follows.
        h->StepUntil([] { return !Workshop().IsDraging; }, 600);
        h->Step();
    }
    MenusChangeTools* belt = nullptr;
    DiggerDemoSelect* slot = nullptr;
    std::vector<std::string> requested;
    Subscription requestedSub;
};

TEST_F(Build, OnePartOfEachKindGivesTheChosenDiggerAndOpensTheLevelMap) {
    WaitForBelt();
    EXPECT_EQ(belt->tools, PartKind::Body);

    GameObject* body = MenuPart("G_CarBody", "车3");
    ASSERT_NE(body, nullptr);
    Drag(body, slot->transform()->position());
    // Time for the drop to finish; the mounted body is only looked up afterwards.
    h->StepSeconds(0.7f);
    ASSERT_NE(slot->demo(), nullptr) << "the body was not mounted";
    EXPECT_EQ(slot->demo()->name, "Demo_车3");
    WaitForBelt();
    EXPECT_EQ(belt->tools, PartKind::Wheels);

    GameObject* wheel = MenuPart("G_Wheels", "轮7");
    ASSERT_NE(wheel, nullptr);
    Drag(wheel, slot->T_LeftWheel->position());
    h->StepSeconds(0.7f);
    // The same wheel again, from the holder's spare, for the other side.
    GameObject* spare = MenuPart("G_Wheels", "轮7");
    ASSERT_NE(spare, nullptr) << "the holder gave out no second 轮7";
    // The search must give another object than the first wheel, or the second drag would move the
    // wheel that is already mounted.
    EXPECT_NE(spare, wheel);
    Drag(spare, slot->T_RightWheel->position());
    h->StepSeconds(0.7f);
    // The wheel stage takes two drops, so the belt is waited for only after the second.
    WaitForBelt();
    EXPECT_EQ(belt->tools, PartKind::BigArm);

    GameObject* big = MenuPart("G_BigArm", "吊臂大4");
    ASSERT_NE(big, nullptr);
    Drag(big, slot->T_BigArm->position());
    h->StepSeconds(0.7f);
    WaitForBelt();
    EXPECT_EQ(belt->tools, PartKind::SmallArm);

    GameObject* small = MenuPart("G_SmallArm", "吊臂小2");
    ASSERT_NE(small, nullptr);
    Drag(small, slot->T_SmallArm->position());
    h->StepSeconds(0.7f);
    WaitForBelt();
    EXPECT_EQ(belt->tools, PartKind::TopTool);

    GameObject* tool = MenuPart("G_TopTool", "工具3");
    ASSERT_NE(tool, nullptr);
    Drag(tool, slot->T_Tool->position());
    // Taken right after the drag returns, so the delay counts from the release: 0.6 + 8 gives 8.6
    // s, accepted from 8.4 to 8.8. The limit of 60 * 12 frames leaves room beyond that.
    const float dropped = Time::time();
    ASSERT_TRUE(h->StepUntil([this] { return !requested.empty(); }, 60 * 12));
    EXPECT_NEAR(Time::time() - dropped, 0.6f + 8.0f, 0.2f);
    EXPECT_EQ(requested[0], "selectlevels");
    auto requests = Events("scene_request");
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().value("mode", ""), "LoadingCacheStreamFadeAsync");

    const SaveCarInfo& car = App::Data()->CarInfo();
    // The save holds the names as the menu has them: the mounted body is called "Demo_车3", but
    // "车3" is stored.
    EXPECT_EQ(car.carBodyName, "车3");
    EXPECT_EQ(car.carLeftWheelName, "轮7");
    EXPECT_EQ(car.carRightWheelName, "轮7");
    EXPECT_EQ(car.carBigArmName, "吊臂大4");
    EXPECT_EQ(car.carSmallArmName, "吊臂小2");
    EXPECT_EQ(car.carToolName, "工具3");
    // The finished digger fell onto the floor.
    EXPECT_LT(slot->demo()->transform()->position().y, slot->transform()->position().y - 2);
    EXPECT_EQ(Sounds("welding").size(), 5u) << "two wheels, two arms and the tool";
    EXPECT_EQ(Sounds("truck_down").size(), 1u);
    EXPECT_EQ(Sounds("build_finish").size(), 1u);
}

}  // namespace
