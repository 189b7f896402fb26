// The end of every level as shipped, on real Box2D: held right, the digger
// crosses the arrival line, is driven on to the stop line and parked there for
// good; then the camera glides to the truck, the small dragon blinks and
// laughs, the truck starts, drives off to cheers with the cheering figure in
// the middle of the screen, and the next level is asked for 13 s after the
// stop (18 s when gems are poured into the truck first).
#include <cmath>

#include "../gems/GemsFixture.h"
#include "LevelFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenScale.h"
#include "game/core/MgrLevel.h"
#include "game/gems/GemsAnimation.h"
#include "game/level/TruckEvent.h"
#include "game/level/VioltSceneArriveFinishEvent.h"
#include "game/level/VioltStopPosition.h"

using namespace dw;

namespace {

struct LevelEnd {
    const char* level;
    const char* next;
};

const LevelEnd kChain[] = {{"experience_green", "experience_violet"},
                           {"experience_violet", "experience_blue"},
                           {"experience_blue", "experience_gem"},
                           {"experience_gem", "selectlevels"}};

class Finale : public dwtest::LevelFixture, public ::testing::WithParamInterface<LevelEnd> {
protected:
    void Enter(const char* level) {
        App::Data();
        h->Step();
        App::Data()->CarInfo().carBodyName = "车1";
        App::Data()->_Car = Resources::Load<Template>("Prefabs/车1");
        ASSERT_TRUE(h->LoadScene(level));
        digger = GameObject::Find("Car")->GetComponent<DiggerMove>();
        ASSERT_TRUE(h->StepUntil([&] { return digger->isStartController && digger->_state == PlayerAniState::Idle; }, 6 * 60));
        stop = GameObject::FindObjectOfType<VioltStopPosition>();
        truck = GameObject::FindObjectOfType<TruckEvent>();
        ASSERT_NE(stop, nullptr);
        ASSERT_NE(truck, nullptr);
    }
    // Drives right as a child does until the digger is parked at the stop line; returns the game time of the stop.
    float DriveToTheStop() {
        EXPECT_TRUE(DriveRightUntil([&] { return body()->bodyType() == RigidbodyType2D::Kinematic; }, 150 * 60))
            << "never stopped, at " << bodyX();
        return Time::time();
    }
    // The game time at which `clip` was first asked for at or after `after`, -1 when never.
    float FirstSound(const std::string& clip, float after = 0) const {
        for (const auto& s : Sounds(clip))
            if (s.gt >= after) return s.gt;
        return -1;
    }
    float FirstStop(const std::string& clip) const {
        for (auto& j : Events("sound"))
            if (j.value("clip", "") == clip && j.value("op", "") == "Stop") return j.value("gt", 0.0f);
        return -1;
    }
    // Counts the scene requests as they are made (the trace says what was asked for).
    void WatchRequests() { watch_ = App::Level()->SceneLoadRequested.Subscribe([this](const std::string&) { ++requested_; }); }
    VioltStopPosition* stop = nullptr;
    TruckEvent* truck = nullptr;
    int requested_ = 0;
    Subscription watch_;
};

TEST_P(Finale, ParksTheDiggerAndEndsInTheNextScene) {
    Enter(GetParam().level);
    EXPECT_EQ(stop->LevelName, GetParam().next);
    WatchRequests();
    const float t0 = DriveToTheStop();
    EXPECT_FALSE(VioltSceneArriveFinishEvent::IsMove) << "the stop line ends the auto-drive";
    EXPECT_EQ(digger->_ControllerState, ControllerType::AnimatorController);
    EXPECT_EQ(Sounds("balloon_fly").size(), 6u);
    // The props on the way (a moving bridge, a lift) stop the engine too; this is the stop line's.
    EXPECT_NEAR(FirstSound("engine_stop", t0 - 0.5f), t0, 0.05f);
    EXPECT_EQ(GemsAnimation::gemCount, 0);

    Camera* cam = Camera::main();
    // The levels' camera follows a rig that carries the follower; the glide moves the rig.
    SmothFllowCar* follow = GameObject::FindObjectOfType<SmothFllowCar>();
    ASSERT_NE(follow, nullptr);
    Transform* rig = follow->transform();
    float followOff = -1, glideStart = -1, glideEnd = -1, cheerShown = -1, truckLeaves = -1, blink = -1;
    float rigY = 0, scaleWhenShown = 0;
    bool tweensWhenShown = false;
    const Vector3 truckAt = truck->transform()->position();
    const Vector3 parked = digger->G_CarBody->transform()->position();
    float parkedDrift = 0;
    Vector3 rigAtOff;
    GameObject* cheer = stop->T_PlayerCheerAniPos ? stop->T_PlayerCheerAniPos->gameObject() : nullptr;
    ASSERT_NE(cheer, nullptr);
    EXPECT_FALSE(cheer->activeSelf());
    // 13 s and a little: the request comes at the frame after 13 s of waits have added up.
    ASSERT_TRUE(h->StepUntil([&] {
        const float t = Time::time() - t0;
        if (followOff < 0 && !follow->isOpenControllerCamera) {
            followOff = t;
            rigAtOff = rig->position();
        }
        // The glide eases in: its first steps are a few float steps at x 200 and more (about 1.5e-5 each).
        if (followOff >= 0 && glideStart < 0 && std::fabs(rig->position().x - rigAtOff.x) > 2e-5f) glideStart = t;
        if (glideEnd < 0 && std::fabs(rig->position().x - stop->CameraMoveTargetPosX) < 1e-4f) {
            glideEnd = t;
            rigY = rig->position().y;
        }
        if (blink < 0 && State(truck->smallDragon.get()) == "SmallDragon_Blink") blink = t;
        if (truckLeaves < 0 && truck->transform()->position().x > truckAt.x + 0.05f) truckLeaves = t;
        if (cheerShown < 0 && cheer->activeSelf()) {
            cheerShown = t;
            tweensWhenShown = stop->T_TweenAlpha && stop->T_TweenAlpha->enabled() && stop->T_TweenScale && stop->T_TweenScale->enabled();
            scaleWhenShown = cheer->transform()->localScale().x;
        }
        parkedDrift = std::max(parkedDrift, (digger->G_CarBody->transform()->position() - parked).Magnitude());
        return requested_ > 0;
    }, 14 * 60));
    const float requested = Time::time() - t0;

    EXPECT_NEAR(followOff, 2, 0.05f) << "no gems: the camera stops following 2 s after the stop";
    EXPECT_NEAR(glideStart, 2, 0.05f) << "and glides";
    EXPECT_NEAR(glideEnd, 4, 0.05f) << "for 2 s";
    EXPECT_NEAR(rigY, rigAtOff.y, 1e-3f) << "along a level line";
    EXPECT_NEAR(cam->transform()->position().x, stop->CameraMoveTargetPosX, 0.05f) << "the camera is over the truck";
    EXPECT_NEAR(blink, 4.5f, 0.05f);
    EXPECT_NEAR(FirstSound("laugh_end") - t0, 4.5f, 0.05f);
    EXPECT_NEAR(FirstSound("truck_engine_start") - t0, 6.5f, 0.05f);
    EXPECT_NEAR(FirstSound("engine_loop_high") - t0, 7, 0.05f);
    EXPECT_NEAR(FirstStop("bg_loop") - t0, 8, 0.05f);
    EXPECT_NEAR(FirstSound("end_cheers") - t0, 8, 0.05f);
    EXPECT_NEAR(cheerShown, 8, 0.05f);
    EXPECT_GT(truckLeaves, 8 - 0.05f) << "the truck stood still until it was told to go";
    EXPECT_LT(truckLeaves, 9);
    EXPECT_GT(truck->transform()->position().x, truckAt.x + 3) << "it drove off to the right";
    EXPECT_NEAR(requested, 13, 0.05f);
    EXPECT_LT(parkedDrift, 0.01f) << "the parked digger never moves again";

    // The figure cheers in the middle of the screen, fading and growing in.
    EXPECT_NEAR(cheer->transform()->position().x, cam->transform()->position().x, 1e-3f);
    EXPECT_NEAR(cheer->transform()->position().y, cam->transform()->position().y, 1e-3f);
    EXPECT_TRUE(tweensWhenShown);
    EXPECT_LT(scaleWhenShown, 0.5f) << "it starts small";
    EXPECT_NEAR(cheer->transform()->localScale().x, 1, 1e-3f) << "and has grown";
    EXPECT_NEAR(cheer->GetComponent<SpriteRenderer>()->color().a, 1, 1e-3f) << "and faded in";

    const auto requests = Events("scene_request");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].value("scene", ""), GetParam().next);
    EXPECT_EQ(requests[0].value("mode", ""), "LoadingCacheStreamFadeAsync");
    EXPECT_EQ(requests[0].value("delay", -1.0f), 0);
    // The next level gets the digger carried in, as from the map; the map chooses its own.
    const std::shared_ptr<Template> carried = App::Data()->_Car;
    if (std::string(GetParam().next) == "selectlevels") {
        EXPECT_EQ(carried, nullptr);
    } else {
        ASSERT_NE(carried, nullptr) << "the next level would build the digger itself, after its gems have started";
        ASSERT_NE(carried->root(), nullptr);
        EXPECT_EQ(carried->root()->name, "车1");
    }
    for (const auto& line : h->log()) EXPECT_NE(line.type, LogType::Error) << line.message;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, Finale, ::testing::ValuesIn(kChain), [](const auto& info) {
    return std::string(info.param.level).substr(std::string("experience_").size());
});

// The finish area on a flat track of our own, reached with two gems in the basket: they go into the truck
// one per 0.2 s from 2 s after the stop, and everything after waits 5 s more.
class FinaleWithGems : public dwtest::GemsFixture {
protected:
    static constexpr float kFinishX = 40;
    void SetUp() override {
        BuildTrack({{-60, 0}, {200, 0}});
        auto tmpl = Resources::Load<Template>("Prefabs/level/finish/Finish");
        ASSERT_TRUE(tmpl && tmpl->root());
        GameObject* area = Instantiate(tmpl->root(), {kFinishX, 0, 0}, Quaternion::Identity());
        truck = area->GetComponentInChildren<TruckEvent>();
        stop = area->GetComponentInChildren<VioltStopPosition>();
        ASSERT_NE(truck, nullptr);
        ASSERT_NE(stop, nullptr);
        truck->T_TruckPos = {kFinishX + 26, 1.54f, 0};
        stop->LevelName = "experience_violet";
        stop->CameraMoveTargetPosX = kFinishX + 23;
        ASSERT_NE(SpawnDiggerWithTool("车1", 1), nullptr);
        for (float x : {8.0f, 9.0f}) {
            GameObject* ore = GrownGem(x, "Prefabs/level/gems/GemOre_quarry_ruby");
            TapGem(ore);
            ASSERT_TRUE(h->StepUntil([&] { return digger->_state == PlayerAniState::Happy; }, 120));
            ASSERT_TRUE(h->StepUntil([&] { return digger->_state == PlayerAniState::Idle; }, 240));
            gems.push_back(ore);
        }
        ASSERT_EQ(GemsAnimation::gemCount, 2);
    }
    void WatchRequests() { watch_ = App::Level()->SceneLoadRequested.Subscribe([this](const std::string&) { ++requested_; }); }
    TruckEvent* truck = nullptr;
    VioltStopPosition* stop = nullptr;
    std::vector<GameObject*> gems;
    int requested_ = 0;
    Subscription watch_;
};

TEST_F(FinaleWithGems, TheGemsGoIntoTheTruckAndTheRestWaitsFiveSecondsLonger) {
    WatchRequests();
    Down(0, RightEdge());
    ASSERT_TRUE(h->StepUntil([&] { return body()->bodyType() == RigidbodyType2D::Kinematic; }, 60 * 60)) << "at " << bodyX();
    const float t0 = Time::time();
    SmothFllowCar* follow = Camera::main()->GetComponent<SmothFllowCar>();
    ASSERT_NE(follow, nullptr);
    float pourStart = -1, followOff = -1;
    std::vector<float> inTheTruck;
    ASSERT_TRUE(h->StepUntil([&] {
        const float t = Time::time() - t0;
        if (pourStart < 0 && GemsAnimation::isStartGemAni) pourStart = t;
        if (followOff < 0 && !follow->isOpenControllerCamera) followOff = t;
        int n = 0;
        for (GameObject* g : gems) n += g->parentObject() == truck->gameObject() ? 1 : 0;
        while (int(inTheTruck.size()) < n) inTheTruck.push_back(t);
        return requested_ > 0;
    }, 19 * 60));
    const float requested = Time::time() - t0;
    EXPECT_NEAR(pourStart, 2, 0.05f);
    ASSERT_EQ(inTheTruck.size(), 2u) << "both gems are thrown into the truck";
    EXPECT_NEAR(inTheTruck[1] - inTheTruck[0], 0.2f, 0.05f) << "one per 0.2 s";
    EXPECT_LT(inTheTruck[1], 7) << "all of them before the camera moves";
    EXPECT_EQ(GemsAnimation::gemCount, 0);
    EXPECT_NEAR(followOff, 7, 0.05f) << "with gems the camera glides 7 s after the stop";
    EXPECT_NEAR(Camera::main()->transform()->position().x, stop->CameraMoveTargetPosX, 1e-3f);
    EXPECT_NEAR(Sounds("laugh_end").at(0).gt - t0, 9.5f, 0.05f);
    EXPECT_NEAR(Sounds("end_cheers").at(0).gt - t0, 13, 0.05f);
    EXPECT_NEAR(requested, 18, 0.05f);
    EXPECT_EQ(Events("scene_request").at(0).value("scene", ""), "experience_violet");
}

}  // namespace
