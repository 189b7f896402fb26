// The end of the workshop: the finished digger drops, the wheels are recorded
// from the sprites they show, and the level map is asked for.
#include "WorkshopFixture.h"
#include "game/workshop/WorkshopState.h"
#include "game/core/App.h"
#include "game/core/MgrData.h"
#include "game/core/MgrLevel.h"
#include "game/workshop/WaitTimeAni.h"

using namespace dw;

namespace {

using Exit = dwtest::WorkshopFixture;

// Builds a bare kinematic body with a WaitTimeAni child and two wheels, raises isStartCoroutine by
// hand and follows the ending by game time. One step consumes the flag, and t0, read right after
// that step, is the zero for the later checks: still kinematic at 5.95 s, dynamic by 6.02 s,
// truck_down near 6.3 s and the scene request near 8 s. The names recorded follow the order of
// G_Wheels, the first entry as the left wheel and the second as the right.
TEST_F(Exit, DropsRecordsTheWheelSpritesAndOpensTheLevelMap) {
    std::vector<std::string> requested;
    Subscription sub = App::Level()->SceneLoadRequested.Subscribe([&](const std::string& s) { requested.push_back(s); });
    auto* body = GameObject::Create("Demo");
    auto* rb = body->AddComponent<Rigidbody2D>();
    rb->setBodyType(RigidbodyType2D::Kinematic);
    auto* exit = GameObject::Create("Exit");
    exit->transform()->SetParent(body->transform());
    auto* ani = exit->AddComponent<WaitTimeAni>();
    // The object names differ from the sprites on purpose: the sprites count.
    for (const char* sprite : {"轮3", "轮10"}) {
        GameObject* wheel = Part("轮_x", {0, 0, 0}, std::string("Textures/workshop/wheels/") + sprite);
        wheel->transform()->SetParent(body->transform());
        ani->G_Wheels.push_back(wheel);
    }
    h->Step();
    Workshop().isStartCoroutine = true;
    h->Step();
    EXPECT_FALSE(Workshop().isStartCoroutine);
    const float t0 = Time::time();

    h->StepUntil([&] { return Time::time() >= t0 + 5.95f; });
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
    h->StepUntil([&] { return Time::time() >= t0 + 6.02f; });
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Dynamic);
    for (auto& w : ani->G_Wheels) EXPECT_TRUE(w->GetComponent<Rigidbody2D>()->freezeRotation());
    h->StepUntil([&] { return !requested.empty(); }, 200);
    auto down = Sounds("truck_down");
    ASSERT_EQ(down.size(), 1u);
    // The sound's gt runs on the same clock as t0, so truck_down is expected about 0.3 s after the
    // body turns dynamic.
    EXPECT_NEAR(down[0].gt - t0, 6.3f, 1.0f / 30);
    ASSERT_EQ(requested.size(), 1u);
    EXPECT_EQ(requested[0], "selectlevels");
    EXPECT_NEAR(Time::time() - t0, 8.0f, 1.0f / 30);
    EXPECT_EQ(Events("scene_request").back().value("mode", ""), "LoadingCacheStreamFadeAsync");
    EXPECT_EQ(App::Data()->CarInfo().carLeftWheelName, "轮3");
    EXPECT_EQ(App::Data()->CarInfo().carRightWheelName, "轮10");
}

}  // namespace
