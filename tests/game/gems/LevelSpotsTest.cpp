// The gem spots of the four levels as the digger meets them: each stands at an
// ore's middle above ground the digger can park on at its stand-off, away from
// the speed boosts, and in the real level, with the level's own digger and
// every tool, an ore at each spot is dug open within two digs.
#include <cmath>

#include "GemsFixture.h"
#include "game/driving/AddSpeedCollider.h"
#include "game/level/LevelGround.h"

using namespace dw;

namespace {

const char* const kLevels[] = {"experience_green", "experience_violet", "experience_blue", "experience_gem"};

class LevelSpots : public dwtest::GemsFixture {
protected:
    // Into the level with this body and tool, until the driver has jumped in.
    void Enter(const std::string& level, const std::string& body, int tool) {
        App::Data()->CarInfo().carBodyName = body;
        App::Data()->CarInfo().carToolName = "工具" + std::to_string(tool + 1);
        App::Data()->_Car = Resources::Load<Template>("Prefabs/" + body);
        ASSERT_TRUE(h->LoadScene(level));
        digger = GameObject::Find("Car")->GetComponent<DiggerMove>();
        ASSERT_EQ(digger->toolIndex, tool);
        ASSERT_TRUE(h->StepUntil([&] {
            return digger->isStartController && digger->_ControllerState == ControllerType::NoneController &&
                   digger->_state == PlayerAniState::Idle;
        }, 6 * 60));
        groundOf = GameObject::FindObjectOfType<LevelGround>();
        ASSERT_NE(groundOf, nullptr);
    }
    std::vector<InitGem*> Spots() const { return GameObject::FindObjectsOfType<InitGem>(); }
    float GroundAt(float x) const {
        float y = 0;
        EXPECT_TRUE(groundOf->HeightAt(x, &y)) << x;
        return y;
    }
    // The spot holds an ore, whatever it drew.
    GameObject* OreAt(InitGem* spot) {
        for (int i = spot->gameObject()->childObjectCount() - 1; i >= 0; --i) DestroyImmediate(spot->gameObject()->childObject(i));
        GameObject* ore = Instantiate(spot->G_Gem->root(), spot->transform());
        ore->transform()->setPosition(spot->transform()->position());
        h->Step();
        return ore;
    }
    // Puts the digger down on the ground at x, at rest.
    void ParkAt(float x) {
        Transform* car = digger->G_CarBody->transform();
        car->setPosition({x, GroundAt(x) + 0.1f, 0});
        car->setRotation(Quaternion::Identity());
        body()->setVelocity({0, 0});
        body()->setAngularVelocity(0);
        for (int i = 0; i < 2; ++i) {
            wheel(i)->setVelocity({0, 0});
            wheel(i)->setAngularVelocity(0);
        }
        h->StepSeconds(1.0f);
    }
    LevelGround* groundOf = nullptr;
};

TEST_F(LevelSpots, EverySpotStandsOverGroundTheDiggerCanParkOn) {
    for (const char* level : kLevels) {
        Enter(level, "车1", 0);
        const std::vector<InitGem*> spots = Spots();
        EXPECT_GE(spots.size(), std::string(level) == "experience_gem" ? 8u : 3u) << level;
        std::vector<float> boosts;
        for (const AddSpeedCollider* b : GameObject::FindObjectsOfType<AddSpeedCollider>()) boosts.push_back(b->transform()->position().x);
        for (InitGem* spot : spots) {
            const Vector3 at = spot->transform()->position();
            const std::string where = std::string(level) + " " + spot->gameObject()->name;
            const float ground = at.y - dwtest::kOreMiddle;
            EXPECT_NEAR(GroundAt(at.x), ground, 0.1f) << where << ": the ore's foot on the ground";
            // The digger parks 7.5 before the ore: both wheels (0.95 either side) on ground of the ore's height.
            for (float x = at.x - 7.5f - 1.0f; x <= at.x - 7.5f + 1.0f; x += 0.25f)
                EXPECT_NEAR(GroundAt(x), ground, 0.12f) << where << ": the stand-off at x " << x;
            // The ore's edges neither float much nor sink deep.
            for (float dx : {-1.46f, 1.46f}) EXPECT_NEAR(GroundAt(at.x + dx), ground, 0.45f) << where << ": the ore's edge at " << dx;
            // An approach from anywhere the ore can be tapped (on screen) never crosses a boost.
            for (float b : boosts) EXPECT_TRUE(b < at.x - 9.5f || b > at.x + 9.0f) << where << ": a boost at x " << b;
            ASSERT_NE(spot->G_Gem, nullptr) << where;
            EXPECT_EQ(spot->G_Props.size(), 10u) << where;
            EXPECT_NE(spot->sc_SaveRandomInitGem, nullptr) << where;
        }
    }
}

// 车5 has a rig of its own; the other bodies share 车1's.
struct LevelTool {
    const char* level;
    const char* body;
    int tool;
};

class LevelDig : public LevelSpots, public ::testing::WithParamInterface<LevelTool> {};

TEST_P(LevelDig, AtEverySpotTheDiggerDigsTheOreOpen) {
    Enter(GetParam().level, GetParam().body, GetParam().tool);
    for (InitGem* spot : Spots()) {
        const std::string where = spot->gameObject()->name;
        GameObject* ore = OreAt(spot);
        ParkAt(spot->transform()->position().x - 9);
        const int digs = DigUntilBurst(ore, 2);
        EXPECT_GT(digs, 0) << where << ": " << OreOf(ore)->colliderCount << " chunks still stand";
        EXPECT_NEAR(ore->transform()->position().x - bodyX(), 7.5f, 0.06f) << where;
    }
}

std::vector<LevelTool> AllLevelTools() {
    std::vector<LevelTool> out;
    for (const char* level : kLevels)
        for (const char* body : {"车1", "车5"})
            for (int tool = 0; tool < 5; ++tool) out.push_back({level, body, tool});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Gems, LevelDig, ::testing::ValuesIn(AllLevelTools()), [](const auto& info) {
    return std::string(info.param.level).substr(11) + "_body" + std::string(info.param.body).substr(3) + "_tool" +
           std::to_string(info.param.tool);
});

}  // namespace
