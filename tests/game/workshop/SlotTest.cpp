// The six slots of the demo digger: which parts they recognise, how far a
// part is, and what installing one does (wait, flash, sound, record, next kind).
#include "WorkshopFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/core/App.h"
#include "game/core/MgrData.h"
#include "game/workshop/BigArmCollider.h"
#include "game/workshop/CursorPosition.h"
#include "game/workshop/DiggerDemoSelect.h"
#include "game/workshop/WorkshopState.h"
#include "game/workshop/LeftWheelsCollider.h"
#include "game/workshop/MenusChangeTools.h"
#include "game/workshop/RightWheelsCollider.h"
#include "game/workshop/SmallArmCollider.h"
#include "game/workshop/TopToolCollider.h"
#include "game/workshop/WaitTimeAni.h"

using namespace dw;

namespace {

// Drives the slots directly: a part is placed over a trigger, the slot writes what it recognised
// into the shared Workshop() state, and the test sets _StartInstall itself in place of a drop. The
// slot clears that flag within a step, mounts the part about 0.6 s later and, once the assembly
// step is complete, hands the next kind to the conveyor through tools and isMove. The wheel, arm
// and tool slots live inside a demo body, so a test first instantiates one from its template or
// mounts one through the body slot.
const Vector3 kSlotPos{-3, 3, 0};

class Slots : public dwtest::WorkshopFixture {
protected:
    void SetUp() override {
        ASSERT_NE(App::Data(), nullptr);
        // The slots only talk to the conveyor here; it does not move.
        conveyor = GameObject::Create("Conveyor_Entirety")->AddComponent<MenusChangeTools>();
        // With the component disabled, tools and isMove keep what a slot wrote, so the tests can
        // read them as a record of the request.
        conveyor->setEnabled(false);
    }
    // Builds the body slot without the scene. The box is raised by half its height, so it reaches
    // from the slot's origin 2.2 up and 1.8 to each side: with kSlotPos that is x from -4.8 to
    // -1.2 and y from 3 to 5.2. Parts in these tests are placed a little above the origin to fall
    // inside it.
    DiggerDemoSelect* BodySlot() {
        auto* go = GameObject::Create("Digger_Select");
        go->transform()->setPosition(kSlotPos);
        auto* box = go->AddComponent<BoxCollider2D>();
        box->setIsTrigger(true);
        box->setSize({3.6f, 2.2f});
        box->setOffset({0, 1.1f});
        auto* slot = go->AddComponent<DiggerDemoSelect>();
        // The templates go in by number, so 车n sits at index n - 1.
        for (int i = 1; i <= 9; ++i)
            slot->diggerDemos.push_back(Resources::Load<Template>("Prefabs/workshop/Demo_车" + std::to_string(i)));
        return slot;
    }
    // A demo body straight from its template, as the body slot would put it.
    GameObject* Demo(const std::string& body = "车1") {
        // A function that returns a value cannot use ASSERT, so a missing template is reported
        // here and null is returned.
        auto tpl = Resources::Load<Template>("Prefabs/workshop/Demo_" + body);
        EXPECT_TRUE(tpl);
        return tpl ? Instantiate(tpl->root(), kSlotPos, Quaternion::Identity()) : nullptr;
    }
    // Gives the world position of a marker or slot in the demo. The child must exist, as the
    // result of Find is used unchecked.
    static Vector3 At(GameObject* demo, const char* child) { return demo->transform()->Find(child)->position(); }
    // Steps until game time reaches t (seconds).
    void StepTo(float t) {
        // Stops on the first frame at or past t, so the clock may end slightly later than asked.
        // Checks around an event therefore keep a margin, such as 0.58 and 0.62 for one due at
        // 0.6.
        h->StepUntil([t] { return Time::time() >= t; });
    }
    MenusChangeTools* conveyor = nullptr;
};

// Sends names through the same slot one after another. Each part is moved out and destroyed before
// the next comes in, so a slot left open by one row cannot pass for a recognition in the next.
TEST_F(Slots, BodySlotRecognisesOnlyBodyNamesAndMeasuresTheirDistance) {
    BodySlot();
    h->Step();
    struct Case { const char* name; bool recognised; };
    for (Case c : {Case{"车10", false}, Case{"轮3", false}, Case{"车01", false}, Case{"车3", true}, Case{"车9", true}}) {
        SCOPED_TRACE(c.name);
        // The offset makes a round distance: 0.6 and 0.8 give 1.0, measured from the slot's origin
        // and not from the centre of its box.
        GameObject* part = Part(c.name, kSlotPos + Vector3{0.6f, 0.8f, 0});
        h->Step(3);
        EXPECT_EQ(Workshop().body.isInstall, c.recognised);
        if (c.recognised) {
            EXPECT_EQ(Workshop().body.part.get(), part);
            EXPECT_NEAR(Workshop().body.colliderDistance, 1.0f, 1e-3f);
        }
        // Leaving with any collider closes the slot.
        part->transform()->setPosition({20, 0, 0});
        h->Step(3);
        EXPECT_FALSE(Workshop().body.isInstall);
        Destroy(part);
        h->Step();
    }
}

// Follows one body from the request to the mounted demo. The checks at 0.58 s and 0.62 s bracket
// the 0.6 s mount: before it the slot has no child and the part is still visible, after it the
// demo, the record, the hint and the conveyor have all changed.
TEST_F(Slots, BodyInstallPutsTheDemoInAfterTheMountTweenAndMovesTheConveyorOn) {
    DiggerDemoSelect* slot = BodySlot();
    GameObject* hint = GameObject::Create("BodyHint");
    slot->bgCursor = hint;
    GameObject* part = Part("车3", kSlotPos + Vector3{0.2f, 0.5f, 0});
    h->Step(3);
    ASSERT_TRUE(Workshop().body.isInstall);

    Workshop().body._StartInstall = true;
    const float t0 = Time::time();
    // One step takes the request and closes the slot, well before the demo appears.
    h->Step();
    EXPECT_FALSE(Workshop().body._StartInstall);
    EXPECT_FALSE(Workshop().body.isInstall);
    StepTo(t0 + 0.58f);
    EXPECT_EQ(slot->transform()->childCount(), 0);
    EXPECT_TRUE(part->activeSelf());
    StepTo(t0 + 0.62f);
    ASSERT_EQ(slot->transform()->childCount(), 1);
    EXPECT_EQ(slot->transform()->GetChild(0)->gameObject()->name, "Demo_车3");
    EXPECT_EQ(App::Data()->CarInfo().carBodyName, "车3");
    EXPECT_FALSE(part->activeSelf());
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_EQ(conveyor->tools, PartKind::Wheels);
    EXPECT_TRUE(conveyor->isMove);
    // The slot's marker pointers are set once the demo is in. With the slot at (-3, 3) the left
    // wheel marker lies at x = -3.95 and the tool marker at y = 4.3009.
    ASSERT_TRUE(slot->T_LeftWheel && slot->T_Tool);
    EXPECT_NEAR(slot->T_LeftWheel->position().x, kSlotPos.x - 0.95f, 1e-3f);
    EXPECT_NEAR(slot->T_Tool->position().y, kSlotPos.y + 1.3009f, 1e-3f);
    EXPECT_TRUE(Sounds("welding").empty()) << "the body is mounted silently";
}

// One row for each of the slots that share the arm routine's checks; the fields hold what differs
// between them, down to the conveyor's next kind and whether a second request is ignored.
struct ArmCase {
    const char* slotObject;
    const char* partName;
    const char* otherKindName;
    const char* sprite;
    int effectOrder;
    PartKind next;
    bool installsOnce;
    // A pointer to member, so the same test body can read a different field of the car record for
    // each row.
    std::string SaveCarInfo::*record;
};

class ArmSlots : public Slots, public ::testing::WithParamInterface<ArmCase> {
protected:
    // Picks the shared state that belongs to the row's slot object. A name other than the two arm
    // slots falls through to topTool, so a new kind of row needs its own branch.
    SlotState& Slot() {
        const std::string s = GetParam().slotObject;
        return s == "BigArmSlot" ? Workshop().bigArm : s == "SmallArmSlot" ? Workshop().smallArm : Workshop().topTool;
    }
    bool& Install() { return Slot().isInstall; }
    bool& StartInstall() { return Slot()._StartInstall; }
    float Distance() { return Slot().colliderDistance; }
    Vector3 EntryPos() { return Slot().position; }
};

// Runs the whole life of one slot for each row: a stranger enters, the right part opens the slot,
// the stranger leaving closes it, the part returns and is installed, and a second request follows.
// The order matters, because the part has to be the last one to enter before the request is made.
TEST_P(ArmSlots, RecogniseRememberAndInstall) {
    const ArmCase& c = GetParam();
    GameObject* demo = Demo();
    h->Step();
    GameObject* slot = demo->transform()->Find(c.slotObject)->gameObject();
    const Vector3 slotPos = slot->transform()->position();

    // Another kind's part is remembered but does not open the slot.
    GameObject* stranger = Part(c.otherKindName, slotPos + Vector3{0.1f, 0, 0});
    h->Step(3);
    EXPECT_FALSE(Install());
    GameObject* part = Part(c.partName, slotPos + Vector3{0.3f, 0.4f, 0}, c.sprite);
    h->Step(3);
    EXPECT_TRUE(Install());
    // Offsets of 0.3 and 0.4 give a distance of 0.5.
    EXPECT_NEAR(Distance(), 0.5f, 1e-3f);
    EXPECT_NEAR(Vector3::Distance(EntryPos(), slotPos), 0.0f, 1e-4f);
    // Any collider leaving closes it, even with the part still inside.
    stranger->transform()->setPosition({30, 0, 0});
    h->Step(3);
    EXPECT_FALSE(Install());
    // The part comes in again (last seen entering) and is dropped there.
    part->transform()->setPosition({30, 5, 0});
    h->Step(3);
    part->transform()->setPosition(slotPos + Vector3{0.3f, 0.4f, 0});
    h->Step(3);
    ASSERT_TRUE(Install());

    // Compared as a difference, since this test mounts a single kind without the steps that would
    // come before it.
    const int cursorsBefore = Workshop().cusorCount;
    StartInstall() = true;
    const float t0 = Time::time();
    h->Step();
    EXPECT_FALSE(StartInstall());
    EXPECT_FALSE(Install());
    StepTo(t0 + 0.58f);
    EXPECT_TRUE(Sounds("welding").empty());
    StepTo(t0 + 0.62f);
    auto welding = Sounds("welding");
    ASSERT_EQ(welding.size(), 1u);
    EXPECT_NEAR(welding[0].gt - t0, 0.6f, 1.0f / 60);
    GameObject* effect = GameObject::Find("G_PartEffect");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetComponent<SpriteRenderer>()->sortingOrder, c.effectOrder);
    EXPECT_NEAR(Vector3::Distance(effect->transform()->position(), slotPos), 0.0f, 1e-4f);
    auto* own = slot->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(own->sprite());
    // The slot has a renderer of its own, which takes over the dropped part's sprite; the part
    // itself is then hidden.
    EXPECT_EQ(own->sprite(), part->GetComponent<SpriteRenderer>()->sprite());
    EXPECT_EQ(App::Data()->CarInfo().*c.record, c.partName);
    EXPECT_FALSE(part->activeSelf());
    EXPECT_EQ(Workshop().cusorCount, cursorsBefore + 1);
    EXPECT_EQ(conveyor->tools, c.next);
    EXPECT_TRUE(conveyor->isMove);
    // The flash appears with the weld at about 0.6 s and lasts 2 s, so it is due to go at about
    // 2.6 s.
    StepTo(t0 + 2.7f);
    EXPECT_EQ(GameObject::Find("G_PartEffect"), nullptr) << "the flash is gone 2 s after it appeared";

    // A second installation once the slot shows a sprite.
    StartInstall() = true;
    StepTo(t0 + 4.0f);
    // A repeated mount would weld at about 2.7 + 0.6 = 3.3 s, so waiting until 4.0 s is enough to
    // count it. The big arm accepts it, the small arm and the tool do not.
    EXPECT_EQ(Sounds("welding").size(), c.installsOnce ? 1u : 2u);
}

// The slot object's name becomes the test's suffix, so it must be unique among the rows and use
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ArmSlots,
    ::testing::Values(ArmCase{"BigArmSlot", "吊臂大4", "吊臂小4", "Textures/workshop/bigarms/吊臂大4", -25, PartKind::SmallArm, false,
                              &SaveCarInfo::carBigArmName},
                      ArmCase{"SmallArmSlot", "吊臂小2", "吊臂大2", "Textures/workshop/smallarms/吊臂小2", -25, PartKind::TopTool, true,
                              &SaveCarInfo::carSmallArmName},
                      ArmCase{"ToolSlot", "工具3", "车3", "Textures/workshop/tools/工具3", -15, PartKind::Eixt, true,
                              &SaveCarInfo::carToolName}),
    [](const auto& info) { return std::string(info.param.slotObject); });

// Installs a small arm and then a tool on the same demo. The lock is set by hand first so that its
// release by the small arm can be seen, and build_finish is timed from the second weld, which is
// the tool's.
TEST_F(Slots, SmallArmFreesTheLockAndTheToolFinishesTheBuild) {
    GameObject* demo = Demo();
    h->Step();
    GameObject* small = Part("吊臂小7", At(demo, "SmallArmSlot"), "Textures/workshop/smallarms/吊臂小7");
    h->Step(3);
    Workshop().IsDraging = true;
    Workshop().smallArm._StartInstall = true;
    h->StepSeconds(0.7f);
    EXPECT_FALSE(Workshop().IsDraging);
    EXPECT_FALSE(small->activeSelf());

    GameObject* tool = Part("工具2", At(demo, "ToolSlot"), "Textures/workshop/tools/工具2");
    h->Step(3);
    ASSERT_TRUE(Workshop().topTool.isInstall);
    Workshop().topTool._StartInstall = true;
    h->StepSeconds(0.7f);
    ASSERT_EQ(Sounds("welding").size(), 2u);
    EXPECT_FALSE(tool->activeSelf());
    EXPECT_FALSE(Workshop().isStartCoroutine) << "the demo's WaitTimeAni took the finished build";
    EXPECT_TRUE(Workshop().isChangeCenterOfMass) << "no body slot here to take it";
    EXPECT_EQ(conveyor->tools, PartKind::Eixt);
    const float weld = Sounds("welding")[1].gt;
    h->StepUntil([this] { return !Sounds("build_finish").empty(); }, 400);
    auto finish = Sounds("build_finish");
    ASSERT_EQ(finish.size(), 1u);
    EXPECT_NEAR(finish[0].gt - weld, 3.5f, 1.0f / 60);
}

// Mounts a real body through the body slot, because that slot is the one that consumes
// isChangeCenterOfMass. The flag is raised late in the frame of the weld, so the centre is still
// the old one in that frame and moves to (0, 0.5) in the next.
TEST_F(Slots, CentreOfMassIsSetTheFrameAfterTheToolIsWelded) {
    DiggerDemoSelect* slot = BodySlot();
    Part("车5", kSlotPos + Vector3{0, 0.5f, 0});
    h->Step(3);
    Workshop().body._StartInstall = true;
    h->StepSeconds(0.7f);
    ASSERT_NE(slot->demo(), nullptr);
    auto* rb = slot->demo()->GetComponent<Rigidbody2D>();
    ASSERT_NE(rb, nullptr);
    const Vector2 before = rb->centerOfMass();
    // Makes sure the centre does not start at the marker, or the later comparison would hold
    // without any change.
    EXPECT_GT(std::abs(before.y - 0.5f) + std::abs(before.x), 1e-3f) << "the body's own centre differs from the marker";

    GameObject* tool = Part("工具1", At(slot->demo(), "ToolSlot"), "Textures/workshop/tools/工具1");
    h->Step(3);
    Workshop().topTool._StartInstall = true;
    // Stops on the very frame the weld is heard; one step more and the flag would already be
    // consumed.
    h->StepUntil([this] { return !Sounds("welding").empty(); }, 120);
    // The tool slot raised the flag in its routine, after the body slot's update of this frame.
    EXPECT_TRUE(Workshop().isChangeCenterOfMass);
    EXPECT_NEAR(rb->centerOfMass().y, before.y, 1e-4f);
    h->Step();
    EXPECT_FALSE(Workshop().isChangeCenterOfMass);
    EXPECT_NEAR(rb->centerOfMass().x, 0.0f, 1e-4f);
    EXPECT_NEAR(rb->centerOfMass().y, 0.5f, 1e-4f);
    EXPECT_FALSE(tool->activeSelf());
}

// Mounts the left wheel, checks that the belt stays put, then mounts the right one. Each side has
// its own state and trigger, while the lock, the cursor count and the conveyor are shared: the
// lock frees after the first wheel, the other two change only after the second.
TEST_F(Slots, WheelsAreWeldedOnPerSideAndTheConveyorWaitsForBoth) {
    GameObject* demo = Demo();
    h->Step();
    ASSERT_TRUE(Workshop().leftWheel.trigger && Workshop().rightWheel.trigger);
    auto* leftSprite = demo->transform()->Find("轮_L")->gameObject()->GetComponent<SpriteRenderer>();
    auto* rightSprite = demo->transform()->Find("轮_R")->gameObject()->GetComponent<SpriteRenderer>();
    EXPECT_FALSE(leftSprite->sprite());

    GameObject* notAWheel = Part("轮0", At(demo, "T_LeftWheel"));
    h->Step(3);
    EXPECT_FALSE(Workshop().leftWheel.isInstall);
    Destroy(notAWheel);
    h->Step(3);
    GameObject* left = Part("轮7", At(demo, "T_LeftWheel") + Vector3{0.3f, 0, 0}, "Textures/workshop/wheels/轮7");
    h->Step(3);
    EXPECT_TRUE(Workshop().leftWheel.isInstall);
    EXPECT_FALSE(Workshop().rightWheel.isInstall);
    EXPECT_NEAR(Workshop().leftWheel.colliderDistance, 0.3f, 1e-3f);

    Workshop().IsDraging = true;
    Workshop().leftWheel.trigger->setEnabled(false);  // as the wheel menu does on a drop
    Workshop().leftWheel._StartInstall = true;
    h->Step();
    // The wheel's collider and the side's component are switched off in the first step, long
    // before the weld, so that side is closed while its wheel is still being mounted.
    EXPECT_FALSE(left->GetComponent<CircleCollider2D>()->enabled());
    EXPECT_FALSE(demo->transform()->Find("LeftWheelSlot")->gameObject()->GetComponent<LeftWheelsCollider>()->enabled());
    h->StepSeconds(0.7f);
    ASSERT_EQ(Sounds("welding").size(), 1u);
    GameObject* effect = GameObject::Find("G_PartEffect");
    ASSERT_NE(effect, nullptr);
    // The flash is drawn one order below the wheel, so it follows the wheel's own order instead of
    // a fixed number as with the arms.
    EXPECT_EQ(effect->GetComponent<SpriteRenderer>()->sortingOrder, leftSprite->sortingOrder - 1);
    EXPECT_EQ(leftSprite->sprite(), left->GetComponent<SpriteRenderer>()->sprite());
    EXPECT_FALSE(left->activeSelf());
    EXPECT_FALSE(Workshop().IsDraging);
    EXPECT_FALSE(conveyor->isMove) << "one wheel is not enough";
    EXPECT_EQ(Workshop().cusorCount, 0);

    GameObject* right = Part("轮2", At(demo, "T_RightWheel"), "Textures/workshop/wheels/轮2");
    h->Step(3);
    ASSERT_TRUE(Workshop().rightWheel.isInstall);
    Workshop().rightWheel.trigger->setEnabled(false);
    Workshop().rightWheel._StartInstall = true;
    h->StepSeconds(0.7f);
    EXPECT_EQ(rightSprite->sprite(), right->GetComponent<SpriteRenderer>()->sprite());
    EXPECT_TRUE(conveyor->isMove);
    EXPECT_EQ(conveyor->tools, PartKind::BigArm);
    EXPECT_EQ(Workshop().cusorCount, 1);
    // Wheels are recorded only when the workshop ends.
    EXPECT_EQ(App::Data()->CarInfo().carLeftWheelName, "轮1");
}

// Sets cusorCount directly, without installing anything, and reads which hints the demo shows
// after a step.
TEST_F(Slots, HintsFollowTheAssemblySteps) {
    GameObject* demo = Demo();
    h->Step(2);
    // Writes the five hints as digits in the order of the list, 1 for shown: "11000" means both
    // wheel hints and nothing else.
    auto shown = [&] {
        std::string s;
        for (const char* n : {"Hint_LeftWheel", "Hint_RightWheel", "Hint_BigArm", "Hint_SmallArm", "Hint_Tool"})
            s += demo->transform()->Find(n)->gameObject()->activeSelf() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(shown(), "11000");
    // Indexed by cusorCount. Both wheels share step 0, which is why five hints need four steps,
    // and step 4 hides them all.
    const char* expected[] = {"11000", "00100", "00010", "00001", "00000"};
    for (int step = 0; step <= 4; ++step) {
        Workshop().cusorCount = step;
        h->Step();
        EXPECT_EQ(shown(), expected[step]) << "step " << step;
    }
    Workshop().cusorCount = 7;  // out of range: left as it is
    h->Step();
    EXPECT_EQ(shown(), "00000");
}

}  // namespace
