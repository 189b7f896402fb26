// The small helpers around the digger: the two camera followers, the landing
// detector's sounds, the speed boost and the driver's mining voice.
#include "DrivingFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/physics/CircleCollider2D.h"
#include <set>
#include "game/driving/AddSpeedCollider.h"
#include "game/driving/CameraFollow.h"
#include "game/driving/PlayerMineAudio.h"

using namespace dw;

namespace {

struct ScreenSize {
    int width, height;
};

class CameraClamp : public dwtest::DrivingFixture, public ::testing::WithParamInterface<ScreenSize> {
protected:
    // GetParam is static and already set when GoogleTest constructs the fixture, so the screen
    // size can be handed to the base class here.
    CameraClamp() : DrivingFixture(GetParam().width, GetParam().height) {}

    // Builds a target and a main camera that follows it. Awake is called by hand after the fields
    // are filled in, so that it works with these bounds and offsets and not with the defaults.
    CameraFollow* MakeCamera(Vector2 min, Vector2 max, float xOffset = 0, float yOffset = 0) {
        target = GameObject::Create("Target");
        auto* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->setPosition({0, 0, -10});
        cam->AddComponent<Camera>();
        // Set before the follower wakes, as a scene file does.
        auto* follow = cam->AddComponent<CameraFollow>();
        follow->m_MinXAndY = min;
        follow->m_MaxXAndY = max;
        follow->m_XOffset = xOffset;
        follow->m_YOffset = yOffset;
        follow->m_Target = target->transform();
        follow->Awake();  // bounds as the scene file would have given them before waking
        return follow;
    }
    Vector3 CameraAt(Vector3 targetAt) {
        target->transform()->setPosition(targetAt);
        h->StepSeconds(1.2f);  // past the first second the follower is on its target
        return Camera::main()->transform()->position();
    }
    GameObject* target = nullptr;
};

TEST_P(CameraClamp, TheBoundsNarrowOnWiderScreensSoTheViewStaysInside) {
    const float aspect = float(GetParam().width) / float(GetParam().height);
    // How far each side bound moves inwards, with 5 as half the view's height. At 1280x720 it is
    // (1.7778 - 1.3333) * 5 = 2.22, so the range from -10 to 40 becomes -7.78 to 37.78. On a 4:3
    // screen it is 0. The vertical bounds stay as given.
    const float k = (aspect - 1024.0f / 768.0f) * 5;
    CameraFollow* follow = MakeCamera({-10, -2}, {40, 6});
    ASSERT_TRUE(follow->clamped());
    Vector3 c = CameraAt({100, 30, 0});
    EXPECT_NEAR(c.x, 40 - k, 1e-3);
    EXPECT_NEAR(c.y, 6, 1e-3);
    EXPECT_EQ(c.z, -10);
    c = CameraAt({-100, -30, 0});
    EXPECT_NEAR(c.x, -10 + k, 1e-3);
    EXPECT_NEAR(c.y, -2, 1e-3);
    // The view's edge is where it would be on a 4:3 screen at the same bound.
    const float viewHalfWidth = 5 * aspect;
    // The aspect cancels out: the bound moves in by as much as the view grows, so the left edge is
    // at -10 - 6.67 = -16.67 on every screen.
    EXPECT_NEAR(c.x - viewHalfWidth, -10 - 5 * 4.0f / 3.0f, 1e-3);
    c = CameraAt({12, 1, 0});
    EXPECT_NEAR(c.x, 12, 1e-3) << "inside the bounds it is on the target";
    EXPECT_NEAR(c.y, 1, 1e-3);
}

// With all four bounds at zero the camera takes the target's position plus the offsets, however
// far out: 500 + 1.5 and -300 - 0.5.
TEST_P(CameraClamp, BoundsOfZeroNeverClamp) {
    CameraFollow* follow = MakeCamera({0, 0}, {0, 0}, 1.5f, -0.5f);
    EXPECT_FALSE(follow->clamped());
    const Vector3 c = CameraAt({500, -300, 0});
    EXPECT_NEAR(c.x, 501.5f, 1e-3);
    EXPECT_NEAR(c.y, -300.5f, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraClamp,
                         ::testing::Values(ScreenSize{1024, 768}, ScreenSize{1280, 720}, ScreenSize{2520, 1080},
                                           ScreenSize{960, 720}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

class Aids : public dwtest::DrivingFixture {
protected:
    void SetUp() override { BuildTrack({{-60, 0}, {200, 0}}); }
};

TEST_F(Aids, TheCarCameraKeepsBetweenItsLimits) {
    ASSERT_NE(SpawnDigger(), nullptr);
    auto* rig = GameObject::Create("CameraRig");
    rig->transform()->setPosition({0, 7, -10});
    auto* follow = rig->AddComponent<SmothFllowCar>();
    follow->leftPos = -5;
    follow->rightPos = 30;
    follow->cameraZ = -12;
    struct Case {
        float bodyX;
        float cameraX, cameraY, cameraZ;  // NaN: unchanged
    };
    const float keep = std::nanf("");
    // Inside the limits the camera sits 2 ahead of and 2 above the body: 10 gives 12, and -3 gives
    // -1. Once x reaches a limit, y and z are left alone. That includes landing on it exactly, as
    // -7 + 2 = -5 and 28 + 2 = 30 show.
    const Case cases[] = {{10, 12, -1, -12}, {-7, -5, keep, keep}, {-8, -5, keep, keep}, {28, 30, keep, keep}, {40, 30, keep, keep}};
    for (const Case& c : cases) {
        // The body is placed 3 units below the track, so it is frozen to keep the physics step
        // from moving it before the camera reads it.
        body()->setConstraints(RigidbodyConstraints2D::FreezeAll);
        digger->G_CarBody->transform()->setPosition({c.bodyX, -3, 0});
        // Read again for each case, because the unchanged values are those the previous case left
        // behind.
        const Vector3 before = rig->transform()->position();
        h->Step();
        const Vector3 p = rig->transform()->position();
        EXPECT_NEAR(p.x, c.cameraX, 1e-3) << c.bodyX;
        EXPECT_NEAR(p.y, std::isnan(c.cameraY) ? before.y : c.cameraY, 1e-3) << c.bodyX;
        EXPECT_NEAR(p.z, std::isnan(c.cameraZ) ? before.z : c.cameraZ, 1e-3) << c.bodyX;
    }
    follow->isOpenControllerCamera = false;
    const Vector3 parked = rig->transform()->position();
    // With following on, this would put the camera at 14, well inside the limits, so staying at 30
    // can only come from the switch.
    digger->G_CarBody->transform()->setPosition({12, 0, 0});
    h->Step();
    EXPECT_EQ(rig->transform()->position().x, parked.x) << "switched off, it stays";
}

// A lone wheel with the landing detector, thrown at the ground at a given speed.
class Landing : public dwtest::DrivingFixture {
protected:
    void SetUp() override { BuildTrack({{-60, 0}, {200, 0}}); }
    // Gravity is off, so the wheel meets the ground at exactly the speed given. It starts 0.6 up
    // with a radius of 0.5, which leaves a gap of 0.1. The ground takes the given name because the
    // sounds depend on it, and the wheel is destroyed at once so that the next throw starts alone.
    int Throw(float speed, bool open, const std::string& groundName = "Ground") {
        ground->name = groundName;
        auto* w = GameObject::Create("轮_L");
        w->transform()->setPosition({0, 0.6f, 0});
        auto* rb = w->AddComponent<Rigidbody2D>();
        rb->setGravityScale(0);
        w->AddComponent<CircleCollider2D>()->setRadius(0.5f);
        detector = w->AddComponent<WheelsCollder2DEvent>();
        detector->isOpen = open;
        rb->setVelocity({0, -speed});
        StepPhysics(10);
        DestroyImmediate(w);
        return 0;
    }
    int Count(const std::string& clip) const { return int(Sounds(clip).size()); }
    WheelsCollder2DEvent* detector = nullptr;
};

TEST_F(Landing, KnocksSoundByHowHardTheWheelMetTheGround) {
    struct Case {
        float speed;
        bool open;
        const char* ground;
        int hits, thuds;  // "digger_hit" (PlaySound), "truck_down" (Play)
    };
    // On plain ground 4 is silent, 7 and 9.5 give a knock, and 12 gives a thud instead. The ground
    // named 浮桥浮桥 adds one knock at 4 and 7 but not at 2. An open detector adds a thud at any of
    // the speeds tried, so 12 gives two.
    const Case cases[] = {
        {4, false, "Ground", 0, 0},   {7, false, "Ground", 1, 0},       {9.5f, false, "Ground", 1, 0},
        {12, false, "Ground", 0, 1},  {4, false, "浮桥浮桥", 1, 0},     {7, false, "浮桥浮桥", 2, 0},
        {2, false, "浮桥浮桥", 0, 0}, {1, true, "Ground", 0, 1},        {12, true, "Ground", 0, 2},
    };
    for (const Case& c : cases) {
        // Sounds pile up over the cases, so each case compares the growth from here and not the
        // totals.
        const int hits = Count("digger_hit"), thuds = Count("truck_down");
        Throw(c.speed, c.open, c.ground);
        EXPECT_EQ(Count("digger_hit") - hits, c.hits) << c.speed << " m/s on " << c.ground << (c.open ? " (landing)" : "");
        EXPECT_EQ(Count("truck_down") - thuds, c.thuds) << c.speed << " m/s on " << c.ground << (c.open ? " (landing)" : "");
    }
    for (const auto& s : Sounds("digger_hit")) EXPECT_EQ(s.op, "PlaySound");
    for (const auto& s : Sounds("truck_down")) EXPECT_EQ(s.op, "Play");
}

TEST_F(Landing, TheFirstTouchAfterAJumpHandsTheDiggerBack) {
    ASSERT_NE(SpawnDigger(), nullptr);
    digger->_ControllerState = ControllerType::AnimatorController;
    landing()->isOpen = true;
    digger->G_CarBody->transform()->setPosition({bodyX(), 1.5f, 0});
    const int thuds = Count("truck_down");
    // The first touch clears isOpen, which ends the wait. Should that never happen, the loop stops
    // after 120 steps and the checks below fail.
    h->StepUntil([&] { return !landing()->isOpen; }, 120);
    EXPECT_EQ(digger->_ControllerState, ControllerType::InertiaController);
    EXPECT_EQ(Count("truck_down"), thuds + 1);
    // Landed, a second touch down changes nothing.
    digger->_ControllerState = ControllerType::AnimatorController;
    digger->G_CarBody->transform()->setPosition({bodyX(), 1.0f, 0});
    h->StepSeconds(1);
    EXPECT_EQ(digger->_ControllerState, ControllerType::AnimatorController);
}

TEST_F(Aids, OnlyTheRightWheelTriggersTheSpeedBoost) {
    ASSERT_NE(SpawnDigger(), nullptr);
    // Makes a trigger zone 0.4 wide, narrow enough to set around one wheel, and 3 high, so that
    // the wheel's height hardly matters.
    auto boostAt = [&](const std::string& name, Vector3 at) {
        auto* b = GameObject::Create(name);
        b->transform()->setPosition(at);
        auto* box = b->AddComponent<BoxCollider2D>();
        box->setIsTrigger(true);
        box->setSize({0.4f, 3});
        b->AddComponent<AddSpeedCollider>()->speed = 13000;  // as the levels have it
        return b;
    };
    const float before = body()->angularDrag();
    // Around the left wheel only: nothing happens.
    GameObject* left = boostAt("BoostLeft", digger->wheels[0]->transform()->position());
    StepPhysics(3);
    // The boost shows in the body's angular drag, which it sets to 10, so an unchanged value means
    // that it did not fire.
    EXPECT_EQ(body()->angularDrag(), before);
    EXPECT_NEAR(body()->velocity().x, 0, 0.05f);
    // Removed at once, so that this zone cannot take part in the later checks.
    DestroyImmediate(left);
    // A crate rolling through does nothing either.
    auto* crate = GameObject::Create("crate");
    crate->transform()->setPosition({40, 0.5f, 0});
    crate->AddComponent<Rigidbody2D>();
    crate->AddComponent<CircleCollider2D>()->setRadius(0.4f);
    boostAt("BoostCrate", {40, 0.5f, 0});
    StepPhysics(3);
    EXPECT_EQ(body()->angularDrag(), before);
    // Around the right wheel: a push forwards and a steadier body.
    boostAt("BoostRight", digger->wheels[1]->transform()->position());
    StepPhysics(2);
    EXPECT_EQ(body()->angularDrag(), 10);
    EXPECT_GT(body()->velocity().x, 2) << "about +3 m/s for the whole digger";
}

TEST_F(Aids, TheMiningVoiceSaysOneOfFiveWords) {
    // A fixed seed makes the sixty picks the same on each run, so finding all five words at the
    // end does not depend on luck.
    Random::InitState(3);
    auto* voice = GameObject::Create("driver")->AddComponent<PlayerMineAudio>();
    std::set<int> said;
    for (int i = 0; i < 60; ++i) {
        voice->PlayMineVoice();
        ASSERT_GE(voice->lastVoice, 0);
        ASSERT_LE(voice->lastVoice, 4);
        said.insert(voice->lastVoice);
        const auto words = Events("sound");
        ASSERT_FALSE(words.empty());
        // The index counts from 0 and the clips from 1, so index 0 plays "m_en_1" and index 4
        // plays "m_en_5".
        EXPECT_EQ(words.back().value("clip", ""), "m_en_" + std::to_string(voice->lastVoice + 1));
    }
    EXPECT_EQ(said.size(), 5u);
}

TEST_F(Aids, TheDriverSpeaksWhileDigging) {
    ASSERT_NE(SpawnDigger(), nullptr);
    // The driver is shown and moving, as after the jump.
    auto* driver = GameObject::Find("Player_Animator")->GetComponent<Animator>();
    driver->setEnabled(true);
    digger->_state = PlayerAniState::Mine;
    // Short enough for a single round of the mining animation, which is why exactly one word is
    // expected below.
    h->StepSeconds(0.5f);
    EXPECT_TRUE(driver->GetCurrentAnimatorStateInfo(0).IsName("Player_Mine01"));
    int words = 0;
    // The word is picked at random, so all five clips are added up instead of looking for a
    // certain one.
    for (int i = 1; i <= 5; ++i) words += int(Sounds("m_en_" + std::to_string(i)).size());
    EXPECT_EQ(words, 1) << "the mining animation says one word each time round";
}

}  // namespace
