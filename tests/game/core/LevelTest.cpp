/*
 * Drives the level loader through its load modes on a simulated clock and checks timing, fades,
 * refusals and recovery from failure. Level takes scenes from the test content folder, while
 * BundleLevel makes the streaming modes fetch them as bundle files. Tests request a load, step the
 * engine past a known moment, and then look at the active scene, the cover's alpha and the events
 * recorded. One load runs at a time, so a test must let the previous one finish before it can
 * start another.
 */
#include "GameFixture.h"
#include <cmath>

#include "engine/core/BundleWriter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/net/WebRequest.h"
#include "game/core/App.h"
#include "game/core/FadeScene.h"
#include "game/core/MgrLevel.h"
#include "game/menus/QuitApp.h"
#include "game/services/MgrTool.h"

using namespace dw;

namespace {

// Records the loader's and the scene manager's events as text with the time since SetUp, so a test
// can compare both order and moment, as in "switching a @0.80".
class Level : public dwtest::GameFixture {
protected:
    void SetUp() override {
        level = App::Level();
        ASSERT_NE(level, nullptr);
        subs.push_back(level->SceneLoadRequested.Subscribe([this](const std::string& s) { events.push_back("requested " + s + " @" + Now()); }));
        subs.push_back(level->SceneSwitching.Subscribe([this](const std::string& s) { events.push_back("switching " + s + " @" + Now()); }));
        subs.push_back(SceneManager::OnSceneLoaded.Subscribe([this](Scene* s) { events.push_back("loaded " + s->name + " @" + Now()); }));
        // Taken last, so that time spent starting the engine does not count and an immediate
        // request reads @0.00.
        t0 = Time::time();
    }
    std::string Now() const {
        char buf[32];
        // Two decimals hide the small float drift that adds up over many frames.
        std::snprintf(buf, sizeof buf, "%.2f", Time::time() - t0);
        return buf;
    }
    // The fade object does not exist until something first fades, and a missing one counts as
    // uncovered.
    float Alpha() const { return FadeScene::Instance() ? FadeScene::Instance()->alpha() : 0.0f; }
    MgrLevel* level = nullptr;
    std::vector<std::string> events;
    // Declared after events and so destroyed before it, and before the base fixture takes the
    // engine down. The handlers write into events and read the clock.
    std::vector<Subscription> subs;
    float t0 = 0;
};

TEST_F(Level, FadeLoadWaitsCoversLoadsThenUncovers) {
    ASSERT_TRUE(level->LoadScene("a", 0.5f, LoadMode::StreamFadeAsync));
    EXPECT_EQ(events, (std::vector<std::string>{"requested a @0.00"}));
    // The delay is 0.5 s: 0.45 s is still inside it, and the next 0.06 s brings the clock to 0.51
    // s, just after covering starts.
    h->StepSeconds(0.45f);
    EXPECT_EQ(FadeScene::Instance(), nullptr) << "nothing covers the screen during the delay";
    h->StepSeconds(0.06f);
    ASSERT_NE(FadeScene::Instance(), nullptr);
    // Now at about 0.76 s, some 0.26 s into a cover that takes 0.3 s, so the alpha is well past
    // half but the old scene is still active.
    h->StepSeconds(0.25f);
    EXPECT_GT(Alpha(), 0.5f) << "covering";
    EXPECT_NE(SceneManager::ActiveSceneName(), "a");
    h->StepUntil([] { return SceneManager::ActiveSceneName() == "a"; }, 30);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "a");
    ASSERT_GE(events.size(), 3u);
    // 0.5 s of delay plus 0.3 s of covering gives 0.80. The switch is announced only once the
    // screen is fully covered.
    EXPECT_EQ(events[1], "switching a @0.80");
    h->StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f) << "uncovered after the load";
}

// The fade covers with the colour of the scene going away and uncovers into the
// colour of the scene coming in; fully covered, the screen is never a flat white.
TEST_F(Level, TheFadeGoesThroughTheScenesOwnColours) {
    const Color sky(0x7F / 255.0f, 0xD3 / 255.0f, 0xF7 / 255.0f);
    const Color sand(0xE9 / 255.0f, 0xD8 / 255.0f, 0xB4 / 255.0f);
    // Each channel may differ by less than 0.01, which is two steps out of 255 but not three.
    auto near = [](Color a, Color b) {
        return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
    };
    ASSERT_TRUE(h->LoadScene("fade_sky"));
    ASSERT_TRUE(level->LoadScene("fade_sand", 0, LoadMode::StreamFadeAsync));
    // There is no delay here, so 0.2 s falls inside the 0.3 s cover, before the scenes change.
    h->StepSeconds(0.2f);
    ASSERT_NE(FadeScene::Instance(), nullptr);
    EXPECT_TRUE(near(FadeScene::Instance()->color, sky)) << "covering in the sky scene's colour";

    bool sawWhiteCover = false, sawBetween = false;
    float lastAlpha = 1;
    // Looks at every frame until the new scene is active and fully uncovered. The limit of 240
    // frames ends the loop if that never happens, and the checks below then fail.
    for (int frame = 0; frame < 240 && !(SceneManager::ActiveSceneName() == "fade_sand" && Alpha() == 0); ++frame) {
        h->Step();
        const Color c = FadeScene::Instance()->color;
        sawWhiteCover = sawWhiteCover || (c.a > 0.99f && near(c, Color::White()));
        // Only frames of the uncover count: the new scene is active and the alpha has dropped
        // since the frame before. A colour that matches neither scene there proves a blend, not a
        // jump.
        if (SceneManager::ActiveSceneName() == "fade_sand" && c.a > 0 && c.a < lastAlpha)
            sawBetween = sawBetween || (!near(c, sky) && !near(c, sand));
        lastAlpha = c.a;
    }
    EXPECT_EQ(SceneManager::ActiveSceneName(), "fade_sand");
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(sawWhiteCover);
    EXPECT_TRUE(sawBetween) << "the uncover blends from one colour into the other";
    EXPECT_TRUE(near(FadeScene::Instance()->color, sand)) << "ends on the new scene's colour";
}

// Without a camera clearing the screen there is no colour to take: the fade uses cream.
TEST_F(Level, AFadeOverASceneWithoutACameraIsCream) {
    // FadeOut covers the screen and FadeIn uncovers it. No scene has been loaded, so no camera
    // supplies a colour, and 0.5 s is enough to reach full alpha.
    FadeScene::FadeOut();
    h->StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    const Color c = FadeScene::Instance()->color;
    EXPECT_NEAR(c.r, 1.0f, 0.01f);
    EXPECT_NEAR(c.g, 0xF4 / 255.0f, 0.01f);
    EXPECT_NEAR(c.b, 0xD6 / 255.0f, 0.01f);
}

TEST_F(Level, OneLoadAtATimeAndAcceptedAgainAfterTheSceneLoaded) {
    ASSERT_TRUE(level->LoadScene("a", 0, LoadMode::LoadingCacheStreamFadeAsync));
    EXPECT_FALSE(level->LoadScene("b", 0, LoadMode::Default));
    // "Loading" arrives after the 0.3 s fade; isLoading falls back 0.3 s later, but the load
    // goes on to its target and nothing else starts beside it.
    h->StepUntil([] { return SceneManager::ActiveSceneName() == "Loading"; }, 120);
    EXPECT_TRUE(level->isLoading);
    // At 0.25 s isLoading is still set. The next 0.1 s passes the 0.3 s mark where it drops, yet
    // the loader must go on refusing until it reaches "a".
    h->StepSeconds(0.25f);
    EXPECT_FALSE(level->LoadScene("b", 0, LoadMode::Default));
    h->StepSeconds(0.1f);
    EXPECT_FALSE(level->isLoading);
    EXPECT_FALSE(level->LoadScene("b", 0, LoadMode::Default)) << "still on its way to a";
    h->StepUntil([] { return SceneManager::ActiveSceneName() == "a"; }, 600);
    // Gives the 0.3 s uncover time to finish, after which requests are accepted again.
    h->StepSeconds(0.35f);
    // The delay of 5 s lets the test see the request accepted without the load taking place.
    EXPECT_TRUE(level->LoadScene("b", 5, LoadMode::Default));
}

// The scene's back-key handler, as a scene carries it.
QuitApp* AddBackKey(const std::string& levelName) {
    auto* quit = GameObject::Create("QuitApp")->AddComponent<QuitApp>();
    // With this kind the back key asks the loader for LevelName, in the mode set by _LoadType.
    quit->_BackType = QuitKind::Defult;
    quit->_LoadType = LoadMode::Default;
    quit->LevelName = levelName;
    return quit;
}

TEST_F(Level, TheBackKeyOnLoadingDoesNotStartASecondLoad) {
    ASSERT_TRUE(h->LoadScene("b"));
    // Loading "b" directly has recorded a "loaded b" event, which would upset the count of zero at
    // the end.
    events.clear();
    ASSERT_TRUE(level->LoadScene("a", 0, LoadMode::LoadingCacheStreamFadeAsync));
    h->StepUntil([] { return SceneManager::ActiveSceneName() == "Loading"; }, 120);
    AddBackKey("b");
    // Waits until isLoading has dropped but the load is still on its way to "a". A handler that
    // relied on isLoading alone would start a second load here.
    h->StepSeconds(0.5f);
    Input::InjectKeyDown("back");
    h->StepUntil([] { return SceneManager::ActiveSceneName() == "a"; }, 600);
    // Time for a wrongly started load of "b" to show itself.
    h->StepSeconds(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "a");
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](auto& e) { return e.rfind("requested", 0) == 0; }), 1);
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](auto& e) { return e.rfind("loaded b", 0) == 0; }), 0);
}

TEST_F(Level, AFailedLoadGivesTheSceneItsBackKeyAndInputBack) {
    for (LoadMode mode : {LoadMode::Default, LoadMode::FadeAsync, LoadMode::StreamFadeAsync, LoadMode::LoadingFadeAsync,
                          LoadMode::LoadingCacheStreamFadeInAsync}) {
        SCOPED_TRACE(LoadModeName(mode));
        ASSERT_TRUE(h->LoadScene("b"));
        AddBackKey("a");
        h->Step();
        std::vector<std::string> failed;
        Subscription sub = level->SceneLoadFailed.Subscribe([&](const std::string& s) { failed.push_back(s); });
        ASSERT_TRUE(level->LoadScene("no_such_level", 0.2f, mode));
        // Checked before any frame runs: accepting the request is enough to put the handler to
        // sleep.
        EXPECT_EQ(QuitApp::Find(), nullptr) << "asleep while the load runs";
        // Long enough for the 0.2 s delay, the fades and the failure in each of these modes.
        h->StepSeconds(2);
        EXPECT_EQ(SceneManager::ActiveSceneName(), "b");
        EXPECT_EQ(failed, (std::vector<std::string>{"no_such_level"}));
        EXPECT_FALSE(level->Busy());
        EXPECT_FLOAT_EQ(Alpha(), 0.0f);
        ASSERT_NE(QuitApp::Find(), nullptr) << "the back key works again";
        // Finding the handler is not enough. The key must really lead to "a", which also shows
        // that input is back and the loader is free.
        Input::InjectKeyDown("back");
        h->StepUntil([] { return SceneManager::ActiveSceneName() == "a"; }, 120);
        EXPECT_EQ(SceneManager::ActiveSceneName(), "a");
        // Lets this load settle before the next mode starts from "b" again.
        h->StepSeconds(0.5f);
    }
}

TEST_F(Level, ViaLoadingWithoutFadeInLeavesTheScreenWhite) {
    ASSERT_TRUE(level->LoadScene("a", 0, LoadMode::LoadingCacheStreamFadeInAsync));
    h->StepUntil([] { return SceneManager::ActiveSceneName() == "a"; }, 600);
    ASSERT_EQ(SceneManager::ActiveSceneName(), "a");
    h->StepSeconds(1);
    // A second after the switch the cover is still opaque, because this mode leaves uncovering to
    // whoever asked for the load. Only the alpha is checked here, not the colour.
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    FadeScene::FadeIn();
    h->StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    // Loading, then the target, each announced once; switching once.
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](auto& e) { return e.rfind("switching", 0) == 0; }), 1);
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](auto& e) { return e.rfind("loaded Loading", 0) == 0; }), 1);
}

TEST_F(Level, AMissingSceneKeepsTheCurrentOneAndFreesTheLoader) {
    ASSERT_TRUE(h->LoadScene("b"));
    ASSERT_TRUE(level->LoadScene("no_such_level", 0, LoadMode::LoadingCacheStreamFadeInAsync));
    h->StepSeconds(2);
    // The failed target must not leave the player on "Loading", although the mode goes by way of
    // it.
    EXPECT_EQ(SceneManager::ActiveSceneName(), "b");
    EXPECT_TRUE(h->LogContains("no_such_level"));
    EXPECT_FALSE(level->isLoading);
    EXPECT_TRUE(level->LoadScene("a", 0, LoadMode::Default));
}

TEST_F(Level, ADelayedCallPendingAtTheSwitchIsDropped) {
    bool fired = false;
    // Due at 1 s, while the switch comes after a fade of about 0.3 s. Stepping 2 s passes the due
    // time, so a call that survived the switch would have fired.
    App::Tool()->DelayCall(1.0f, [&] { fired = true; });
    ASSERT_TRUE(level->LoadScene("a", 0, LoadMode::FadeAsync));
    h->StepSeconds(2);
    EXPECT_FALSE(fired);
}

// The "asset-type" override makes the streaming modes take scenes from .bundle files under the
// streaming assets path, which each test points at the harness's data folder.
class BundleLevel : public dwtest::GameFixture {
protected:
    BundleLevel() : GameFixture({{"export-model", "Debug"}, {"asset-type", "Bundle"}}) {}
};

TEST_F(BundleLevel, AFailedDownloadUncoversAndLeavesAUsableScene) {
    struct Case {
        LoadMode mode;
        const char* staysIn;  // b has no bundle either: after "Loading" there is nowhere to go back to
    };
    const Case cases[] = {{LoadMode::StreamAsync, "b"},
                          {LoadMode::StreamFadeAsync, "b"},
                          {LoadMode::LoadingStreamFadeAsync, "Loading"},
                          {LoadMode::LoadingCacheStreamFadeAsync, "Loading"},
                          {LoadMode::LoadingCacheStreamFadeInAsync, "Loading"}};
    Paths::SetStreamingAssetsPath(h->dataDir());
    MgrLevel* level = App::Level();
    for (const Case& c : cases) {
        SCOPED_TRACE(LoadModeName(c.mode));
        // Loads from the content folder, so it works although there is no b.bundle.
        ASSERT_TRUE(h->LoadScene("b"));
        h->ClearLog();
        std::vector<std::string> failed;
        Subscription sub = level->SceneLoadFailed.Subscribe([&](const std::string& s) { failed.push_back(s); });
        ASSERT_TRUE(level->LoadScene("a", 0, c.mode));
        // Waits for the failure event, which every mode has to send, while giving the fetch real
        // time in each frame.
        h->StepUntil([&] { WebRequest::WaitForActivity(20); return !failed.empty(); }, 600);
        // Leaves time for the cover to clear after the failure is announced.
        h->StepSeconds(1);
        EXPECT_TRUE(h->LogContains("a.bundle"));
        EXPECT_EQ(failed, (std::vector<std::string>{"a"}));
        EXPECT_EQ(SceneManager::ActiveSceneName(), c.staysIn);
        EXPECT_FALSE(level->Busy()) << "the loader takes requests";
        // StreamAsync does not fade, so there may be no fade object to ask.
        EXPECT_FLOAT_EQ(FadeScene::Instance() ? FadeScene::Instance()->alpha() : 0.0f, 0.0f) << "not left white";
    }
    // The path is process-wide and the base fixture does not reset it.
    Paths::SetStreamingAssetsPath("");
}

TEST_F(BundleLevel, AFailedDownloadAfterLoadingGoesBackToTheSceneItCameFrom) {
    Paths::SetStreamingAssetsPath(h->dataDir());
    BundleWriter w;
    // The marker object tells this copy of "b" from the one loaded below out of the content
    // folder, so finding it proves that the way back went through the bundle.
    w.addText("b", "scene", R"({ "objects": [ { "name": "in_b_from_bundle" } ] })");
    std::string error;
    ASSERT_TRUE(w.writeFile(h->dataDir() + "/b.bundle", &error)) << error;
    ASSERT_TRUE(h->LoadScene("b"));
    MgrLevel* level = App::Level();
    ASSERT_TRUE(level->LoadScene("a", 0, LoadMode::LoadingCacheStreamFadeAsync));
    h->StepUntil([&] { WebRequest::WaitForActivity(20); return GameObject::Find("in_b_from_bundle") != nullptr; }, 600);
    h->StepSeconds(1);
    // "a" has no bundle, so after "Loading" the loader fetches the scene it came from, and ends
    // idle and uncovered.
    EXPECT_EQ(SceneManager::ActiveSceneName(), "b");
    EXPECT_NE(GameObject::Find("in_b_from_bundle"), nullptr);
    EXPECT_FALSE(level->Busy());
    EXPECT_FLOAT_EQ(FadeScene::Instance()->alpha(), 0.0f);
    Paths::SetStreamingAssetsPath("");
}

TEST_F(BundleLevel, AMissingBundleLogsTheErrorAndDoesNotSwitch) {
    Paths::SetStreamingAssetsPath(h->dataDir());
    ASSERT_TRUE(h->LoadScene("b"));
    ASSERT_TRUE(App::Level()->LoadScene("a", 0, LoadMode::StreamAsync));
    // The file:// fetch runs on curl's clock; give it real time between frames.
    h->StepUntil([&] { WebRequest::WaitForActivity(20); return h->LogContains("a.bundle"); }, 200);
    // This mode fetches before it switches, so a failed fetch leaves the old scene in place.
    EXPECT_EQ(SceneManager::ActiveSceneName(), "b");
    EXPECT_TRUE(h->LogContains("a.bundle"));
    Paths::SetStreamingAssetsPath("");
}

}  // namespace
