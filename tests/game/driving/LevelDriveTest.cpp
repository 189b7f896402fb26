// Every body drives every level from the start to the finish area, the way a
// small child plays: a finger held on the right of the screen; and pressing,
// holding, lifting and pressing again always brings the digger forward.
#include <algorithm>

#include "DrivingFixture.h"
#include "game/level/SafetyNet.h"

using namespace dw;

namespace {

struct Drive {
    const char* level;
    const char* body;
};

class LevelRun : public dwtest::DrivingFixture {
protected:
    // Into the level as the level map sends the child there, until the driver has jumped in.
    void Enter(const Drive& d) {
        App::Data();
        h->Step();
        App::Data()->CarInfo().carBodyName = d.body;
        App::Data()->_Car = Resources::Load<Template>(std::string("Prefabs/") + d.body);
        ASSERT_TRUE(h->LoadScene(d.level));
        digger = GameObject::Find("Car")->GetComponent<DiggerMove>();
        ASSERT_TRUE(h->StepUntil([&] {
            return digger->isStartController && digger->_ControllerState == ControllerType::NoneController &&
                   digger->_state == PlayerAniState::Idle;
        }, 6 * 60));
        finishX = GameObject::Find("Finish")->transform()->position().x;
        net = GameObject::FindObjectOfType<SafetyNet>();
    }
    // Steps until the body is well into the finish area or `seconds` of game time ran out.
    bool ReachFinish(float seconds, const std::function<void(int frame)>& eachFrame = nullptr) {
        int frame = 0;
        return h->StepUntil([&] {
            worstTilt = std::max(worstTilt, std::fabs(tilt()));
            if (eachFrame) eachFrame(frame++);
            return bodyX() > finishX + 6;
        }, int(seconds * 60));
    }
    float finishX = 0, worstTilt = 0;
    SafetyNet* net = nullptr;
};

class LevelDrive : public LevelRun, public ::testing::WithParamInterface<Drive> {};

TEST_P(LevelDrive, HoldingRightReachesTheFinish) {
    Enter(GetParam());
    Down(0, RightEdge());
    // A spring bridge hands the digger back rolling free when it lands; a held finger
    // does not drive it on until the child presses again, as a child does.
    bool lifted = false;
    EXPECT_TRUE(ReachFinish(150, [&](int) {
        if (lifted) {
            Input::InjectFingerDown(0, RightEdge());
            lifted = false;
        } else if (digger->_ControllerState == ControllerType::InertiaController) {
            Input::InjectFingerUp(0);
            lifted = true;
        }
    })) << "stopped at x " << bodyX() << " of " << finishX;
    EXPECT_LT(worstTilt, 60) << "it nearly tipped over";
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(net->putBacks(), 0) << "it fell off the track";
}

std::vector<Drive> AllDrives() {
    std::vector<Drive> out;
    for (const char* level : {"experience_green", "experience_violet", "experience_blue", "experience_gem"})
        for (const char* body : {"车1", "车2", "车3", "车4", "车5", "车6", "车7", "车8", "车9"}) out.push_back({level, body});
    return out;
}

std::string DriveName(const ::testing::TestParamInfo<Drive>& info) {
    return std::string(info.param.level).substr(std::string("experience_").size()) + "_body" +
           std::string(info.param.body).substr(std::string("车").size());
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelDrive, ::testing::ValuesIn(AllDrives()), DriveName);

class LevelPresses : public LevelRun, public ::testing::WithParamInterface<Drive> {};

TEST_P(LevelPresses, PressingHoldingLiftingAndPressingAgainAlwaysBringsItForward) {
    Enter(GetParam());
    // Two seconds on, one off, and every press somewhere else on the right half.
    bool down = false;
    int presses = 0;
    EXPECT_TRUE(ReachFinish(220, [&](int frame) {
        const int phase = frame % 180;
        if (phase == 0 && !down) {
            ++presses;
            Input::InjectFingerDown(0, {float(700 + (presses * 97) % 500), float(150 + (presses * 53) % 400)});
            down = true;
        } else if (phase == 120 && down) {
            Input::InjectFingerUp(0);
            down = false;
        }
    })) << "stopped at x " << bodyX() << " of " << finishX;
    EXPECT_LT(worstTilt, 60);
    EXPECT_EQ(net->putBacks(), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelPresses,
                         ::testing::Values(Drive{"experience_green", "车1"}, Drive{"experience_violet", "车1"},
                                           Drive{"experience_blue", "车1"}, Drive{"experience_gem", "车1"}),
                         DriveName);

}  // namespace
