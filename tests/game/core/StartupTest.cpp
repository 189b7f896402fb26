/*
 * Plays the splash and logo scenes in the harness and checks which scene each one asks for and
 * when. SetUp subscribes to SceneLoadRequested and stores each name with the game time of the
 * request, and the tests step frames until the list grows. Each test loads its own starting scene,
 * so entries are counted from there.
 */
#include "GameFixture.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/FingerGestures.h"
#include "engine/input/Input.h"
#include "game/core/App.h"
#include "game/core/MgrLevel.h"

using namespace dw;

namespace {

// The real start-up scenes from content/scenes.
class Startup : public dwtest::GameFixture {
protected:
    void SetUp() override {
        Paths::SetContentPath("");
        Resources::SetSearchRoots({});
        sub = App::Level()->SceneLoadRequested.Subscribe([this](const std::string& s) { requests.emplace_back(s, Time::time()); });
    }
    Subscription sub;
    std::vector<std::pair<std::string, float>> requests;
};

TEST_F(Startup, SplashRequestsLogoAfterItsSequenceAndLogoEndsInTitle) {
    ASSERT_TRUE(h->LoadScene("splash"));
    const float start = Time::time();
    ASSERT_TRUE(h->StepUntil([&] { return !requests.empty(); }, 600));
    EXPECT_EQ(requests[0].first, "logo");
    EXPECT_NEAR(requests[0].second - start, 4.6f, 0.05f);
    // The request comes before the switch, so the test waits until the logo scene is active before
    // it counts on a second request.
    ASSERT_TRUE(h->StepUntil([] { return SceneManager::ActiveSceneName() == "logo"; }, 120));
    // Without a tap the animation runs to its end and asks for "title".
    ASSERT_TRUE(h->StepUntil([&] { return requests.size() >= 2; }, 900));
    EXPECT_EQ(requests[1].first, "title");
    ASSERT_TRUE(h->StepUntil([] { return SceneManager::ActiveSceneName() == "title"; }, 300));
}

TEST_F(Startup, ATapSkipsTheLogoOnlyAfterHalfASecond) {
    ASSERT_TRUE(h->LoadScene("logo"));
    Input::InjectFingerDown(0, {640, 360});
    h->Step();
    Input::InjectFingerUp(0);
    h->Step(2);
    h->StepSeconds(0.2f);
    EXPECT_TRUE(requests.empty()) << "a tap in the first half second is ignored";
    // With the 0.2 s above, these 0.5 s put the second tap at least 0.7 s into the scene, past the
    // half second in which taps are ignored.
    h->StepSeconds(0.5f);
    Input::InjectFingerDown(0, {640, 360});
    h->Step();
    Input::InjectFingerUp(0);
    h->Step(2);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].first, "title");
    Input::InjectFingerDown(0, {640, 360});
    h->Step();
    Input::InjectFingerUp(0);
    h->Step(2);
    EXPECT_EQ(requests.size(), 1u) << "a later tap does nothing";
}

}  // namespace
