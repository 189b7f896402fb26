/*
 * Presses a simulated back key and checks what the QuitApp component does with it: open or close a
 * confirmation, load a scene, run an event or ask the platform to quit. The base fixture builds a
 * camera, a UI root and one handler for each test, and a derived fixture starts from a
 * confirmation that is already open. Results are read from shared state: the handler's list of
 * registered views, the global time scale, the platform's quit flag and the list of requested
 * scenes. A registered view takes the key before the back type is looked at, so several tests
 * depend on what is registered when the key is pressed.
 */
#include "MenusFixture.h"
#include "engine/core/Platform.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/UIEventSystem.h"
#include "game/menus/ConfirmView.h"
#include "game/menus/QuitApp.h"
#include "game/services/MgrLanguage.h"

using namespace dw;

namespace {

class BackKey : public dwtest::MenusFixture {
protected:
    // The handler gets "next" in place of its default "title", so a test can tell that the
    // configured name was used. The closing step gives the new component a frame before the first
    // key press.
    void SetUp() override {
        MakeCamera();
        MakeUIRoot();
        GameObject* go = GameObject::Create("QuitApp");
        quit = go->AddComponent<QuitApp>();
        quit->LevelName = "next";
        h->Step();
    }
    // Time scale and quit request are static state. A test may end with the confirmation still
    // open and the scale at 0, so both are put back here.
    void TearDown() override {
        Time::setTimeScale(1);
        Platform::ResetQuit();
    }
    static ConfirmView* Confirm() { return GameObject::FindObjectOfType<ConfirmView>(); }
    QuitApp* quit = nullptr;
};

TEST_F(BackKey, DefaultsGoToTheTitle) {
    // Built directly, because the handler from SetUp already has its LevelName overwritten.
    QuitApp fresh;
    EXPECT_EQ(fresh._BackType, QuitKind::Title);
    EXPECT_EQ(fresh._LoadType, LoadMode::LoadingCacheStreamFadeAsync);
    EXPECT_EQ(fresh.LevelName, "title");
}

TEST_F(BackKey, ExpOpensClosesAndReopensTheConfirmation) {
    quit->_BackType = QuitKind::EXP;
    PressBack();
    ASSERT_NE(Confirm(), nullptr);
    EXPECT_EQ(Confirm()->_BackLevelName, "next");
    EXPECT_EQ(Time::timeScale(), 0) << "the scene behind freezes";
    EXPECT_EQ(quit->_ViewLists.size(), 1u);
    EXPECT_TRUE(h->LogContains("back"));

    // The second press closes the registered view instead of opening another, which also takes the
    // time scale from 0 back to 1.
    PressBack();
    h->Step();
    EXPECT_EQ(Confirm(), nullptr);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(quit->_ViewLists.empty());

    // The third press shows that the handler still works after a close. The count of one proves
    // that the first view is really gone.
    PressBack();
    EXPECT_NE(Confirm(), nullptr);
    EXPECT_EQ(GameObject::FindObjectsOfType<ConfirmView>().size(), 1u);
    EXPECT_TRUE(requested.empty());
}

TEST_F(BackKey, OnlyOneConfirmationEvenWhenItIsNotRegistered) {
    quit->_BackType = QuitKind::EXP;
    PressBack();
    // This drops only the record; the view itself stays in the scene. With an empty list,
    // something other than the registration has to prevent a second view.
    quit->_ViewLists.clear();  // opened by someone who did not register it
    PressBack();
    EXPECT_EQ(GameObject::FindObjectsOfType<ConfirmView>().size(), 1u);
}

TEST_F(BackKey, ARegisteredViewIsClosedFirstWhateverTheBackType) {
    for (QuitKind kind : {QuitKind::Quit, QuitKind::EXP, QuitKind::Title, QuitKind::Defult}) {
        quit->_BackType = kind;
        Ref<GameObject> view(GameObject::Create("SomeView"));
        // RegisterInScene is static, so the view reaches the handler without a pointer to it. The
        // Ref reads as false once its object is destroyed.
        QuitApp::RegisterInScene(view.get());
        PressBack();
        EXPECT_FALSE(view) << int(kind);
        EXPECT_FALSE(Platform::QuitRequested()) << int(kind);
        EXPECT_EQ(Confirm(), nullptr) << int(kind);
        EXPECT_TRUE(requested.empty()) << int(kind);
        EXPECT_TRUE(quit->_ViewLists.empty());
    }
    // With the list empty the same key now has the effect of its type. This shows that the quit
    // flag could have been set in the loop and was held back by the open view.
    quit->_BackType = QuitKind::Quit;
    PressBack();
    EXPECT_TRUE(Platform::QuitRequested());
}

TEST_F(BackKey, ViewsDestroyedByOthersAreSkipped) {
    quit->_BackType = QuitKind::Quit;
    Ref<GameObject> older(GameObject::Create("older"));
    GameObject* gone = GameObject::Create("gone");
    quit->RegisterView(older.get());
    // The order matters: the view registered last is the one that gets destroyed, so the key press
    // has to pass over a dead entry to reach the older one.
    quit->RegisterView(gone);
    Destroy(gone);
    h->Step();
    PressBack();
    EXPECT_FALSE(older) << "the last view still open is closed";
    EXPECT_FALSE(Platform::QuitRequested());
    // Registering null adds no entry, and the closed and the destroyed view have both left the
    // list.
    quit->RegisterView(nullptr);
    EXPECT_TRUE(quit->_ViewLists.empty());
}

TEST_F(BackKey, TitleLoadsItsSceneWithItsModeAndTheKeyGoesWithTheLoad) {
    quit->_BackType = QuitKind::Title;
    quit->_LoadType = LoadMode::Default;
    PressBack();
    EXPECT_EQ(requested, std::vector<std::string>{"next"});
    EXPECT_EQ(QuitApp::Find(), nullptr) << "the loader removed the back-key handler";
    // No handler is left to hear this press, so the count of requests stays at one.
    PressBack();
    EXPECT_EQ(requested.size(), 1u);
    EXPECT_TRUE(h->StepUntil([] { return SceneManager::ActiveSceneName() == "next"; }, 120));
}

TEST_F(BackKey, DefultRunsItsEventInsteadOfLoading) {
    // LevelName is still "next" from SetUp, so the empty request list shows that this type does
    // not use it.
    quit->_BackType = QuitKind::Defult;
    int runs = 0;
    quit->_Event.AddListener(quit, [&] { ++runs; });
    PressBack();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(requested.empty());
}

TEST_F(BackKey, BackDuringALoadDoesNothing) {
    quit->_BackType = QuitKind::EXP;
    // The test starts the load itself and takes no step before the key press. Without the load,
    // EXP would open the confirmation and set the time scale to 0.
    ASSERT_TRUE(App::Level()->LoadScene("next", 0.5f, LoadMode::LoadingCacheStreamFadeAsync));
    PressBack();
    EXPECT_EQ(Confirm(), nullptr);
    EXPECT_EQ(Time::timeScale(), 1);
}

class Confirmation : public BackKey {
protected:
    // Expects that no view is registered: with one open, the same key press would close it.
    void Open() {
        quit->_BackType = QuitKind::EXP;
        PressBack();
        ASSERT_NE(Confirm(), nullptr);
    }
};

TEST_F(Confirmation, CloseButtonResumesTheScene) {
    Open();
    h->Step();
    // The time scale is 0 here, so the tap has to work while game time stands still.
    TapUI(Confirm()->closeButton->transform()->position());
    h->Step();
    EXPECT_EQ(Confirm(), nullptr);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(requested.empty());
    // Closing keeps the handler in the scene, unlike a title load, which removes it.
    EXPECT_NE(QuitApp::Find(), nullptr);
}

TEST_F(Confirmation, ConfirmButtonLoadsTheBackScene) {
    Open();
    h->Step();
    TapUI(Confirm()->trueButton->transform()->position());
    h->Step();
    EXPECT_EQ(Confirm(), nullptr);
    EXPECT_EQ(Time::timeScale(), 1);
    // The name was handed to the view as _BackLevelName when it opened. The time scale is already
    // 1 again, so the load does not start under the pause.
    EXPECT_EQ(requested, std::vector<std::string>{"next"});
    EXPECT_TRUE(h->StepUntil([] { return SceneManager::ActiveSceneName() == "next"; }, 600));
}

TEST_F(Confirmation, AViewDestroyedWithoutClosingReleasesItsPause) {
    Open();
    h->Step();
    ASSERT_EQ(Time::timeScale(), 0);
    // Not closed by its buttons or the back key: someone else removes it.
    Destroy(Confirm()->gameObject());
    h->Step();
    EXPECT_EQ(Confirm(), nullptr);
    EXPECT_EQ(Time::timeScale(), 1);
    // The scale is only a setting; comparing the clock before and after six steps shows that time
    // really moves.
    const float before = Time::time();
    h->Step(6);
    EXPECT_GT(Time::time(), before) << "game time runs again";
}

TEST_F(Confirmation, ASceneChangeUnderAnOpenViewReleasesItsPause) {
    Open();
    h->Step();
    ASSERT_EQ(Time::timeScale(), 0);
    // The harness changes the scene, so neither a button of the view nor the back key has a chance
    // to lift the pause.
    ASSERT_TRUE(h->LoadScene("next"));
    EXPECT_EQ(Confirm(), nullptr);
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(Confirmation, TouchesDoNotReachTheSceneBehind) {
    Open();
    h->Step();
    GameObject* hit = UIEventSystem::Raycast({100, 100});
    ASSERT_NE(hit, nullptr);
    // The hit may be any object inside the view, so the check searches its parents for the view.
    EXPECT_NE(hit->GetComponentInParent<ConfirmView>(), nullptr);
}

TEST_F(Confirmation, ShowsTheTextOfTheLanguage) {
    // German has no text of its own here and has to show the English one.
    for (LanguageType lang : {LanguageType::English, LanguageType::Chinese, LanguageType::German}) {
        App::Language()->type = LanguageSource::Player;
        App::Language()->SetLanguage(lang);
        Open();
        h->Step();
        const bool chinese = lang == LanguageType::Chinese;
        EXPECT_EQ(Confirm()->_Chinese->activeSelf(), chinese) << int(lang);
        EXPECT_EQ(Confirm()->_English->activeSelf(), !chinese) << int(lang);
        // Each round has to end with the view closed, or the key press in the next Open would
        // close it instead of building one in the new language.
        PressBack();
        h->Step();
        ASSERT_EQ(Confirm(), nullptr);
    }
}

}  // namespace
