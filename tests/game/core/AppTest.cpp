/*
 * Checks how the App hub comes up under different settings and what it keeps. The fixture starts a
 * headless engine with an "export-model" override, the first App call builds the hub and its
 * managers, and the tests then look at objects, preferences and the log. Because the hub reads its
 * settings while it is created, overrides must be in place before that first call.
 */
#include "GameFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "game/core/App.h"
#include "game/core/MgrData.h"
#include "game/core/MgrScene.h"
#include "game/services/MgrAudio.h"
#include "game/services/MgrLanguage.h"
#include "game/services/MgrTool.h"

using namespace dw;

namespace {

class Hub : public dwtest::GameFixture {};

TEST_F(Hub, FirstAccessorCreatesThePersistentHubWithEveryManager) {
    MgrAudio* audio = App::Audio();
    ASSERT_NE(audio, nullptr);
    GameObject* hub = GameObject::Find("App");
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->scene(), SceneManager::PersistentScene());
    for (const char* child : {"MgrData", "MgrLanguage", "MgrTool", "MgrResource", "MgrBundle", "MgrAudio", "MgrPrefab", "MgrLevel"})
        EXPECT_NE(hub->transform()->Find(child), nullptr) << child;
    EXPECT_EQ(App::Tool()->gameObject()->transform()->parent(), hub->transform());
    // The language manager's creation step already ran and saw the hub's slot for itself.
    EXPECT_EQ(App::Language()->_CurrentSupportLanguageList.front(), "Chinese");
    EXPECT_EQ(App::Instance(), App::Instance());
    // The hub sits in the persistent scene, so replacing the active scene must leave both it and
    // its managers alone.
    SceneManager::CreateEmptyScene("other");
    EXPECT_NE(GameObject::Find("App"), nullptr) << "the hub survives scene changes";
    EXPECT_EQ(App::Audio(), audio);
}

TEST_F(Hub, FirstRunIsTrueOnceAndThePreferenceSaysFalse) {
    App::Instance();
    // The answer stays true for this start although the stored preference already says "false".
    // Only the start after Restart sees the stored value.
    EXPECT_TRUE(App::FirstRun());
    EXPECT_EQ(Prefs::GetString("FirstRun"), "false");
    h->Restart();
    App::Instance();
    EXPECT_FALSE(App::FirstRun());
}

TEST_F(Hub, SceneManagersRegisterTheLatestAndAFreshOneAfterASceneChange) {
    auto* first = GameObject::Create("a")->AddComponent<MgrScene>();
    auto* second = GameObject::Create("b")->AddComponent<MgrScene>();
    EXPECT_NE(first, second);
    // The later registration replaces the earlier one.
    EXPECT_EQ(App::Scene(), second);
    // Both managers belong to the old scene and go with it, so the next App::Scene() call has to
    // supply a new one.
    SceneManager::CreateEmptyScene("next");
    MgrScene* fresh = App::Scene();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, second);
    EXPECT_EQ(fresh->gameObject()->name, "MgrScene");
    h->ClearLog();
    // Registering null logs an error and leaves the current manager registered.
    App::RegisterScene(nullptr);
    EXPECT_TRUE(h->LogContains("MgrScene Error!"));
    EXPECT_EQ(App::Scene(), fresh);
}

TEST_F(Hub, DebugModelKeepsLoggingAndUsesThePlayersLanguage) {
    App::Instance();
    EXPECT_TRUE(Log::Enabled());
    EXPECT_EQ(App::Language()->type, LanguageSource::Player);
    EXPECT_TRUE(h->LogContains("<color=#DC00FFFF>Test Model !</color>"));
    EXPECT_TRUE(h->LogContains("<color=#ff0000>RELEASE</color>"));
    EXPECT_NE(GameObject::Find("DebugConsole"), nullptr);
}

// A fixture of its own, since the override has to reach the base constructor before the engine is
// built.
class ReleaseHub : public dwtest::GameFixture {
protected:
    ReleaseHub() : GameFixture({{"export-model", "Release"}}) {}
};

TEST_F(ReleaseHub, ReleaseModelSwitchesLoggingOffAfterItsLine) {
    App::Instance();
    EXPECT_TRUE(h->LogContains("<color=#DC00FFFF>Release Model !</color>"));
    EXPECT_FALSE(h->LogContains("RELEASE</color>")) << "suppressed: logging is already off";
    EXPECT_FALSE(Log::Enabled());
    EXPECT_EQ(App::Language()->type, LanguageSource::System);
    EXPECT_EQ(GameObject::Find("DebugConsole"), nullptr);
    // With logging off even an error is dropped, so the harness's log must not grow.
    const size_t before = h->log().size();
    Log::Error("anything");
    EXPECT_EQ(h->log().size(), before);
}

TEST_F(Hub, DataStartsWithTheDefaultDigger) {
    MgrData* data = App::Data();
    h->Step();
    const SaveCarInfo& car = data->CarInfo();
    // Part names are compared byte for byte, so saving this source in another encoding would break
    // the match.
    EXPECT_EQ(car.carBodyName, "车1");
    EXPECT_EQ(car.carBigArmName, "吊臂大1");
    EXPECT_EQ(car.carSmallArmName, "吊臂小5");
    EXPECT_EQ(car.carLeftWheelName, "轮1");
    EXPECT_EQ(car.carRightWheelName, "轮1");
    EXPECT_EQ(car.carToolName, "工具1");
}

}  // namespace
