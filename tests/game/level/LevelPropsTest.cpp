// Every prop of every level driven across the way a small child plays: a
// finger held on the right, lifted and pressed again whenever the digger comes
// back rolling free. The digger must come out on the prop's far side, handed
// back, upright and never caught by a safety net. The spring bridges take all
// nine bodies, rolling on slowly and at full speed.
#include <algorithm>
#include <cmath>

#include "PropFixture.h"
#include "engine/core/Time.h"
#include "game/level/LevelGround.h"
#include "game/level/SafetyNet.h"

using namespace dw;

namespace {

struct Crossing {
    const char* level;
    const char* prop;  // the object in the level's "Props" group
    float from;        // where the digger is set down, facing right
    float past;        // the body's x on the far side
    float liftAt;      // the finger comes off here, so it rolls on slowly; 0: held
    float seconds;
    bool takes;        // the prop takes the digger out of the child's hands on the way
};

bool IsSpring(const Crossing& c) { return std::string(c.prop).find("Spring") != std::string::npos; }

class LevelProps : public dwtest::PropFixture {
protected:
    void Enter(const std::string& level, const std::string& body) {
        App::Data();
        h->Step();
        App::Data()->CarInfo().carBodyName = body;
        App::Data()->_Car = Resources::Load<Template>("Prefabs/" + body);
        ASSERT_TRUE(h->LoadScene(level));
        counter = GameObject::Create("steps")->AddComponent<dwtest::StepCounter>();
        digger = GameObject::Find("Car")->GetComponent<DiggerMove>();
        ASSERT_TRUE(h->StepUntil([&] {
            return digger->isStartController && digger->_ControllerState == ControllerType::NoneController &&
                   digger->_state == PlayerAniState::Idle;
        }, 6 * 60));
        for (SafetyNet* n : GameObject::FindObjectsOfType<SafetyNet>()) nets.push_back(n);
        ground = GameObject::FindObjectOfType<LevelGround>();
    }
    // Stands the digger on the ground at x, at rest.
    void SetDown(float x) {
        float y = 0;
        ASSERT_TRUE(ground && ground->HeightAt(x, &y));
        digger->G_CarBody->transform()->setPosition({x, y + 0.15f, 0});
        digger->G_CarBody->transform()->setLocalRotation(Quaternion::Identity());
        body()->setVelocity({0, 0});
        for (size_t i = 0; i < digger->wheels.size(); ++i) {
            wheel(int(i))->setVelocity({0, 0});
            wheel(int(i))->setAngularVelocity(0);
        }
        StepPhysics(10);
    }
    int PutBacks() const {
        int n = 0;
        for (const auto& net : nets) n += net ? net->putBacks() : 0;
        return n;
    }
    // The child: presses right, lifts at `liftAt` when asked, and presses again whenever the digger
    // is rolling free (handed back by a landing) or parked.
    bool DriveAcross(const Crossing& c) {
        bool down = false, lifted = c.liftAt <= 0;
        int idleFrames = 0;
        const bool passed = h->StepUntil([&] {
            worstTilt = std::max(worstTilt, std::fabs(tilt()));
            wasTaken = wasTaken || Taken();
            fastestRise = std::max(fastestRise, body()->velocity().y);
            if (!lifted && bodyX() >= c.liftAt && down) {
                Input::InjectFingerUp(0);
                down = false;
                lifted = true;
                idleFrames = -90;  // let it roll on
            }
            const bool free = controller() == ControllerType::InertiaController || controller() == ControllerType::NoneController;
            idleFrames = free ? idleFrames + 1 : std::min(idleFrames, 0);
            if (!down && (idleFrames > 20 || (lifted && !wasTaken && idleFrames > 0 && c.liftAt <= 0))) {
                Input::InjectFingerDown(0, {1200, 360});
                down = true;
                idleFrames = 0;
            } else if (down && idleFrames > 40 && std::fabs(body()->velocity().x) < 0.3f) {
                // Pressing again is how a child restarts a digger that rolls out.
                Input::InjectFingerUp(0);
                down = false;
                idleFrames = 0;
            }
            return bodyX() > c.past && !Taken();
        }, int(c.seconds * 60));
        if (down) Input::InjectFingerUp(0);
        h->Step();
        return passed;
    }

    std::vector<Ref<SafetyNet>> nets;
    LevelGround* ground = nullptr;
    float worstTilt = 0;
    float fastestRise = 0;
    bool wasTaken = false;
};

struct PropRun {
    Crossing crossing;
    const char* body;
};

class LevelPropCrossing : public LevelProps, public ::testing::WithParamInterface<PropRun> {};

TEST_P(LevelPropCrossing, TheDiggerComesOutOnTheFarSideHandedBack) {
    const PropRun& r = GetParam();
    Enter(std::string("experience_") + r.crossing.level, r.body);
    ASSERT_NE(GameObject::Find("Props")->transform()->Find(r.crossing.prop), nullptr) << r.crossing.prop;
    SetDown(r.crossing.from);
    EXPECT_TRUE(DriveAcross(r.crossing)) << "stopped at x " << bodyX() << " (" << NameOf(controller()) << "), far side at "
                                          << r.crossing.past;
    EXPECT_NE(controller(), ControllerType::AnimatorController) << "still taken";
    EXPECT_EQ(wasTaken, r.crossing.takes) << "the prop did not do its work";
    if (IsSpring(r.crossing)) {
        EXPECT_GT(fastestRise, 4) << "not thrown";
    }
    EXPECT_LT(worstTilt, 60) << "it nearly tipped over";
    EXPECT_EQ(PutBacks(), 0) << "it fell off the track";
}

const Crossing kCrossings[] = {
    {"green", "TiltBridge", 6, 37, 0, 25, false},
    {"green", "Seesaw", 64, 89, 0, 30, false},
    {"green", "SpringBridge", 97, 118, 0, 25, false},
    {"green", "SpringBridge", 104.2f, 118, 104.6f, 25, false},
    {"violet", "MoveBridge", 20, 55, 0, 40, true},
    {"violet", "SpringBridge", 76, 100, 0, 25, true},
    {"violet", "SpringBridge", 83.4f, 100, 83.8f, 25, true},
    {"violet", "AutoSpringBridge", 137, 166, 0, 30, true},
    {"violet", "AutoSpringBridge", 145, 166, 145.3f, 30, true},
    {"violet", "LiftUp", 168, 190, 0, 30, true},
    {"blue", "PontoonBridge", 26, 76, 0, 50, false},
    {"blue", "LiftDown", 110, 131, 0, 30, true},
    {"blue", "ValleyPool", 128, 144, 0, 30, false},
    {"blue", "LiftUp", 141, 160, 0, 30, true},
    {"gem", "Pool", 68, 88, 0, 25, false},
    {"gem", "Seesaw", 98.5f, 118, 0, 30, false},
    {"gem", "SpringBridge", 133, 156, 0, 25, true},
    {"gem", "SpringBridge", 141.4f, 156, 141.7f, 25, true},
    {"gem", "GravelBridge", 155, 178, 0, 30, false},
};

std::vector<PropRun> AllRuns() {
    std::vector<PropRun> out;
    for (const Crossing& c : kCrossings) {
        if (IsSpring(c))
            for (const char* b : {"车1", "车2", "车3", "车4", "车5", "车6", "车7", "车8", "车9"}) out.push_back({c, b});
        else out.push_back({c, "车1"});
    }
    return out;
}

std::string RunName(const ::testing::TestParamInfo<PropRun>& info) {
    const PropRun& r = info.param;
    std::string n = std::string(r.crossing.level) + "_" + r.crossing.prop + (r.crossing.liftAt > 0 ? "_slow" : "");
    n += "_body" + std::string(r.body).substr(std::string("车").size());
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelPropCrossing, ::testing::ValuesIn(AllRuns()), RunName);

}  // namespace
