// The privacy consent of the HuaWeiFree build, the privacy and contact
// buttons, and the notes they open — all from the game's real templates.
#include "ParentsFixture.h"
#include "engine/core/Prefs.h"
#include "engine/ui/UILabel.h"
#include "game/menus/ConsentSettled.h"
#include "game/menus/ContactUs.h"
#include "game/menus/LinkLabel.h"
#include "game/menus/NumLockView.h"
#include "game/menus/OpenInfoView.h"
#include "game/menus/PrivacyButton.h"
#include "game/menus/PrivacyPolicy.h"
#include "game/menus/PrivacyView.h"

using namespace dw;

namespace {

class Consent : public dwtest::ParentsFixture {
protected:
    // One start of the home page with the consent on it.
    PrivacyView* Start(ExportType flavour, LanguageType language) {
        // Flavour and language go in before the template is added, so the view already sees them
        // in its first frame.
        SetFlavour(flavour);
        SetLanguage(language);
        consent.reset(AddToRoot("Prefabs/menus/PrivacyConsent"));
        h->Step();
        return consent->GetComponent<PrivacyView>();
    }
    // The same after the app was closed and started again.
    PrivacyView* Restart(ExportType flavour, LanguageType language) {
        // The trace is closed around the restart and reopened on the same path. The scene does not
        // outlive the restart, so BuildScene must run before Start, which needs a UI root. Stored
        // prefs do survive, and the tests of a later start rely on that.
        Trace::Close();
        h->Restart();
        Trace::Open(tracePath);
        BuildScene();
        return Start(flavour, language);
    }
    // False also when there is no consent object, or when its dialog has been destroyed after an
    // answer.
    bool DialogShown() const {
        PrivacyView* v = consent ? consent->GetComponent<PrivacyView>() : nullptr;
        return v && v->_View && v->_View->activeInHierarchy();
    }
    // Counts the log line and not the flag, because IsConsentSettled cannot tell one settlement
    // from several.
    int Settlements() const { return h->CountLog("ConsentSettled: the promotion caches start"); }
    Ref<GameObject> consent;
};

TEST_F(Consent, OtherLanguagesAreNotAskedAndTheCachesStartAfterTwoSeconds) {
    // Each language gets a restart, since being settled lasts for the whole run and would leak
    // into the next pass.
    for (LanguageType lang : {LanguageType::English, LanguageType::German, LanguageType::Japanese}) {
        Restart(ExportType::HuaWeiFree, lang);
        h->ClearLog();
        // 1.9 and then 2.1 seconds bracket the two-second wait from both sides.
        h->StepSeconds(1.9f);
        EXPECT_FALSE(IsConsentSettled()) << int(lang);
        h->StepSeconds(0.2f);
        EXPECT_TRUE(IsConsentSettled()) << int(lang);
        EXPECT_EQ(h->CountLog("其他语言"), 1);
        // Now about 5.1 seconds in, well past the three seconds after which a Chinese player would
        // see the dialog.
        h->StepSeconds(3);
        EXPECT_FALSE(DialogShown()) << int(lang);
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_FALSE(Prefs::HasKey(PrivacyView::kAgreedKey));
    }
}

TEST_F(Consent, AgreeingStoresTrueAndALaterStartOnlyWaits) {
    PrivacyView* view = Start(ExportType::HuaWeiFree, LanguageType::Chinese);
    // 2.9 and then 3.05 seconds bracket the three-second delay before the dialog.
    h->StepSeconds(2.9f);
    EXPECT_FALSE(DialogShown());
    h->StepSeconds(0.15f);
    ASSERT_TRUE(DialogShown());
    EXPECT_EQ(Time::timeScale(), 0) << "the game waits for the answer";
    EXPECT_FALSE(IsConsentSettled());

    Tap(view->_Agree.get());
    EXPECT_EQ(Prefs::GetString(PrivacyView::kAgreedKey), "true");
    EXPECT_EQ(h->CountLog("同意"), 1);
    // Both buttons are tapped again right after agreeing, before the dialog has gone. Neither tap
    // may count: no quit, and still one log entry.
    Tap(view->_Refuse.get());
    Tap(view->_Agree.get());
    EXPECT_FALSE(Platform::QuitRequested()) << "after agreeing, refuse is no longer heard";
    EXPECT_EQ(h->CountLog("同意"), 1);
    // The dialog takes about a second to go. After it the clock runs again and the caches have
    // started once.
    h->StepSeconds(1.05f);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(IsConsentSettled());
    EXPECT_EQ(Settlements(), 1);
    // The reference turns false when the object it points to is destroyed, so this shows the
    // dialog was removed and not just hidden.
    EXPECT_FALSE(view->_View) << "the dialog is gone";

    Restart(ExportType::HuaWeiFree, LanguageType::Chinese);
    // With the answer stored, the three-second wait stays but ends in settling directly, without a
    // dialog or a pause.
    h->StepSeconds(2.9f);
    EXPECT_FALSE(IsConsentSettled());
    h->StepSeconds(0.15f);
    EXPECT_TRUE(IsConsentSettled());
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(Consent, RefusingQuitsAndStoresNothing) {
    PrivacyView* view = Start(ExportType::HuaWeiFree, LanguageType::ChineseTraditional);
    h->StepSeconds(3.05f);
    ASSERT_TRUE(DialogShown()) << "traditional Chinese is asked too";
    Tap(view->_Refuse.get());
    EXPECT_TRUE(Platform::QuitRequested());
    EXPECT_EQ(h->CountLog("拒绝"), 1);
    EXPECT_FALSE(Prefs::HasKey(PrivacyView::kAgreedKey));
    EXPECT_FALSE(IsConsentSettled());
    // The trace is searched too, because HasKey alone would miss a value that was written and then
    // deleted.
    for (const auto& e : Traced("pref")) EXPECT_NE(e.value("key", ""), PrivacyView::kAgreedKey);

    // The quit request from the refusal is cleared before the next start, which should begin
    // without it.
    Platform::ResetQuit();
    Restart(ExportType::HuaWeiFree, LanguageType::Chinese);
    h->StepSeconds(3.05f);
    EXPECT_TRUE(DialogShown()) << "the question comes back next time";
}

TEST_F(Consent, PolicyLinkOpensOnceForADoubleTap) {
    PrivacyView* view = Start(ExportType::HuaWeiFree, LanguageType::Chinese);
    h->StepSeconds(3.05f);
    ASSERT_TRUE(DialogShown());
    Tap(view->_Url.get());
    Tap(view->_Url.get());
    EXPECT_EQ(Opened(), std::vector<std::string>{"https://test.example/privacy"});
    // Both taps are logged but only one opens the link, so the guard against repeats sits behind
    // the log line.
    EXPECT_EQ(h->CountLog("跳转"), 2);
    // The guard has run out after 1.1 seconds although the game is paused, so it cannot depend on
    // scaled time.
    h->StepSeconds(1.1f);
    Tap(view->_Url.get());
    EXPECT_EQ(Opened().size(), 2u);
    EXPECT_TRUE(DialogShown()) << "reading the policy does not answer the question";
    EXPECT_EQ(Time::timeScale(), 0);
}

TEST_F(Consent, OnlyTheHuaWeiFreeBuildAsks) {
    for (ExportType flavour : {ExportType::GoogleFree, ExportType::GooglePaid, ExportType::AmazonFree, ExportType::AmazonPaid,
                               ExportType::HuaWeiPaid, ExportType::ApplePay}) {
        // Chinese is the language that gets asked in the HuaWeiFree build, so the flavour alone
        // must keep the dialog away here.
        Restart(flavour, LanguageType::Chinese);
        h->StepSeconds(3.5f);
        EXPECT_FALSE(DialogShown()) << int(flavour);
        // Unlike a language that is not asked, another flavour does not settle at all, even after
        // 3.5 seconds.
        EXPECT_FALSE(IsConsentSettled()) << int(flavour) << ": the caches are started elsewhere";
        EXPECT_EQ(Time::timeScale(), 1);
    }
}

TEST_F(Consent, SettledOncePerRunWhenTheHomePageComesBack) {
    // Stored before the first visit, so each visit takes the path that only waits, and 3.1 seconds
    // cover that wait.
    Prefs::SetString(PrivacyView::kAgreedKey, "true");
    for (int visit = 0; visit < 3; ++visit) {
        if (consent) DestroyImmediate(consent.get());
        Start(ExportType::HuaWeiFree, LanguageType::Chinese);
        h->StepSeconds(3.1f);
    }
    // The three visits share one run, with no restart in between, so the second and third must not
    // start the caches again.
    EXPECT_EQ(Settlements(), 1);
}

TEST_F(Consent, LeavingWhileAskedUnpausesTheGame) {
    Start(ExportType::HuaWeiFree, LanguageType::Chinese);
    h->StepSeconds(3.05f);
    ASSERT_EQ(Time::timeScale(), 0);
    // Destroy takes effect during the step, not at once. The view has to lift its own pause on the
    // way out, or the next scene would stand still.
    Destroy(consent.get());
    h->Step();
    EXPECT_EQ(Time::timeScale(), 1);
}

class InfoButtons : public dwtest::ParentsFixture {
protected:
    void SetUp() override {
        ParentsFixture::SetUp();
        Reopen();
    }
    // The buttons as the home page starts them.
    void Reopen() {
        // The old row goes first. `privacy` and `contact` point into it, so they are stale from
        // here until they are fetched again below.
        if (links) DestroyImmediate(links.get());
        links.reset(AddToRoot("Prefabs/menus/CornerLinks"));
        h->Step();
        privacy = links->GetComponentInChildren<PrivacyButton>();
        contact = links->GetComponentInChildren<ContactUs>();
        ASSERT_TRUE(privacy && contact);
    }
    // The button's caption in the language in effect.
    GameObject* PrivacyCaption() const { return (privacy->_Chinese->activeSelf() ? privacy->_Chinese : privacy->_English).get(); }
    // Finds open notes by object name, which is the name passed to OpenInfoView. Contact notes
    // carry a PrivacyPolicy too, so one search serves both kinds.
    static std::vector<GameObject*> Views(const std::string& name) {
        std::vector<GameObject*> out;
        for (PrivacyPolicy* p : GameObject::FindObjectsOfType<PrivacyPolicy>())
            if (p->gameObject()->name == name) out.push_back(p->gameObject());
        return out;
    }
    Ref<GameObject> links;
    PrivacyButton* privacy = nullptr;
    ContactUs* contact = nullptr;
};

TEST_F(InfoButtons, EachLanguageGetsItsNotes) {
    struct Case {
        LanguageType language;
        const char* privacyView;
        const char* contactView;
    };
    // Traditional Chinese gets the English notes here, although the consent dialog does ask those
    // players.
    for (const Case& c : {Case{LanguageType::English, "privacy_english", "contactus_en"},
                          Case{LanguageType::Chinese, "privacy_chinese", "contactus_cn"},
                          Case{LanguageType::ChineseTraditional, "privacy_english", "contactus_en"}}) {
        // The buttons pick their captions when they start, so the language must be set before they
        // are created again.
        SetLanguage(c.language);
        Reopen();
        const bool chinese = c.language == LanguageType::Chinese;
        EXPECT_EQ(privacy->_Chinese->activeSelf(), chinese);
        EXPECT_EQ(privacy->_English->activeSelf(), !chinese);
        EXPECT_FALSE(privacy->_German->activeSelf());
        EXPECT_EQ(contact->_Chinese->activeSelf(), chinese);

        // The trace grows over the whole loop, so sounds are counted from here: one for each of
        // the two taps, none for closing by the back key.
        const int sounds = Sounds("button_press");
        Tap(PrivacyCaption());
        ASSERT_EQ(Views(c.privacyView).size(), 1u) << c.privacyView;
        // An open note joins the end of the back key's list, which is why the next press closes
        // the note and does not quit.
        EXPECT_EQ(quit->_ViewLists.back().get(), Views(c.privacyView).front());
        PressBack();
        EXPECT_TRUE(Views(c.privacyView).empty()) << "the back key closes the note";
        EXPECT_FALSE(Platform::QuitRequested());

        // 0.6 seconds outlast both click guards, 0.2 for privacy and 0.5 for contact.
        h->StepSeconds(0.6f);
        Tap(contact->_Button.get());
        ASSERT_EQ(Views(c.contactView).size(), 1u) << c.contactView;
        PressBack();
        EXPECT_EQ(Sounds("button_press"), sounds + 2);
        h->StepSeconds(0.6f);
    }
}

TEST_F(InfoButtons, TwoQuickClicksOpenOneNote) {
    struct Case {
        const char* what;
        std::function<GameObject*()> target;
        const char* view;
        // Seconds after a click during which the button ignores further clicks.
        float guard;
    };
    const Case cases[] = {
        {"privacy", [this] { return PrivacyCaption(); }, "privacy_english", 0.2f},
        {"contact", [this] { return contact->_Button.get(); }, "contactus_en", 0.5f},
    };
    for (const Case& c : cases) {
        GameObject* button = c.target();
        // Two fingers press the same button in one frame, the tightest double click there is.
        Down(button, 0);
        Down(button, 1);
        h->Step();
        Up(0);
        Up(1);
        h->Step();
        EXPECT_EQ(Views(c.view).size(), 1u) << c.what;
        // Within the guard a click does nothing; after it the button works again.
        h->StepSeconds(c.guard - 0.1f);
        // The handler is called directly, so the note that is already open cannot catch the click
        // instead of the button.
        if (c.view == std::string("privacy_english")) privacy->OnPrivacyClicked();
        else contact->OnContactClicked();
        EXPECT_EQ(Views(c.view).size(), 1u) << c.what;
        // This ends 0.05 seconds past the guard: 0.1 + 0.15 = 0.25 for privacy and 0.4 + 0.15 =
        // 0.55 for contact.
        h->StepSeconds(0.15f);
        if (c.view == std::string("privacy_english")) privacy->OnPrivacyClicked();
        else contact->OnContactClicked();
        EXPECT_EQ(Views(c.view).size(), 2u) << c.what;
        for (GameObject* v : Views(c.view)) DestroyImmediate(v);
        h->StepSeconds(0.6f);
    }
}

TEST_F(InfoButtons, AMissingNoteOpensNothing) {
    h->ClearLog();
    EXPECT_EQ(OpenInfoView("privacy_klingon"), nullptr);
    EXPECT_EQ(h->CountLog("privacy_klingon"), 1);
    // A failed open must leave no entry behind, or the back key would have to close a note that
    // does not exist.
    EXPECT_TRUE(quit->_ViewLists.empty());
}

class Notes : public dwtest::ParentsFixture {
protected:
    // Gives null if the note could not be opened. The pointer is good only while `note` is, so it
    // must not be used after the note is closed.
    PrivacyPolicy* Open(const std::string& name) {
        note.reset(OpenInfoView(name));
        h->Step();
        return note ? note->GetComponent<PrivacyPolicy>() : nullptr;
    }
    // Null while no gate is open, which the tests use to tell whether one was shown.
    static NumLockView* Gate() { return GameObject::FindObjectOfType<NumLockView>(); }
    Ref<GameObject> note;
};

TEST_F(Notes, CloseButtonAndBackgroundCloseTheNote) {
    for (const char* name : {"privacy_english", "privacy_chinese", "contactus_en", "contactus_cn"}) {
        PrivacyPolicy* p = Open(name);
        ASSERT_NE(p, nullptr) << name;
        Tap(p->_CloseButton.get());
        EXPECT_FALSE(note) << name;

        Open(name);
        // A tap on the note itself keeps it; one on the background around it closes it.
        Tap(note->transform()->Find("Panel")->gameObject());
        EXPECT_TRUE(note) << name;
        // A pixel in the very corner of the screen lies outside the panel, so the touch reaches
        // the background.
        Input::InjectFingerDown(0, {4, 4});
        h->Step();
        Up();
        h->Step();
        EXPECT_FALSE(note) << name;
    }
}

TEST_F(Notes, TheLinkOpensThePolicyBehindTheGateOnApple) {
    struct Case {
        ExportType flavour;
        bool gate;
    };
    for (const Case c : {Case{ExportType::GoogleFree, false}, Case{ExportType::HuaWeiFree, false}, Case{ExportType::ApplePay, true}}) {
        SetFlavour(c.flavour);
        // Emptied for each flavour, so the list compared below holds only this pass's links.
        Links::ClearOpened();
        PrivacyPolicy* p = Open("privacy_english");
        ASSERT_TRUE(p->_UrlButton);
        Tap(p->_UrlButton.get());
        Tap(p->_UrlButton.get());  // a double tap (under the gate on Apple)
        EXPECT_EQ(Gate() != nullptr, c.gate) << int(c.flavour);
        // The double tap may not stack two gates: one on Apple, none elsewhere.
        EXPECT_EQ(GameObject::FindObjectsOfType<NumLockView>().size(), c.gate ? 1u : 0u);
        if (c.gate) {
            EXPECT_TRUE(Opened().empty());
            // The gate knows which slot holds the right answer, so the test taps that one. The
            // link follows only after a short delay, covered by the 0.7 seconds.
            Tap(Gate()->_Anses[Gate()->correctSlot].get());
            h->StepSeconds(0.7f);
        }
        EXPECT_EQ(Opened(), std::vector<std::string>{"https://test.example/privacy"}) << int(c.flavour);
        EXPECT_TRUE(note) << "the note stays open";
        DestroyImmediate(note.get());
        // Gives the guard against repeated taps time to run out before the next flavour taps the
        // link.
        h->StepSeconds(1.1f);
    }
}

TEST_F(Notes, TheNotesCarryTheAddressesFromTheSettings) {
    struct Case {
        const char* view;
        const char* path;
        const char* address;
    };
    for (const Case& c : {Case{"contactus_en", "Panel/Address", "parents@test.example"},
                          Case{"contactus_cn", "Panel/Address", "parents@test.example"},
                          Case{"privacy_english", "Panel/Scroll/Text", "https://test.example/privacy"},
                          Case{"privacy_chinese", "Panel/Scroll/Text", "https://test.example/privacy"}}) {
        Open(c.view);
        Transform* t = note->transform()->Find(c.path);
        ASSERT_NE(t, nullptr) << c.view;
        // The check looks for the address anywhere in the text, so the wording around it can
        // change freely. The next one makes sure no placeholder was left unfilled.
        const std::string text = t->gameObject()->GetComponent<UILabel>()->text();
        EXPECT_NE(text.find(c.address), std::string::npos) << c.view << ": " << text;
        EXPECT_EQ(text.find("{0}"), std::string::npos);
        DestroyImmediate(note.get());
    }
}

TEST_F(Notes, AnEmptyAddressSaysSoInOneLine) {
    GameObject* go = GameObject::Create("Address");
    go->transform()->SetParent(UIRoot::Instance()->transform(), false);
    auto* label = go->AddComponent<UILabel>();
    auto* link = go->AddComponent<LinkLabel>();
    // The fields are set before the first step, in which the link writes the label.
    link->_Setting = "fax";
    link->_Text = "Fax: {0}";
    link->_TextWhenEmpty = "no fax";
    h->ClearLog();
    h->Step();
    // The text for the empty case replaces the whole line and is not put into the placeholder, so
    // the label does not read "Fax: no fax".
    EXPECT_EQ(label->text(), "no fax");
    EXPECT_EQ(h->CountLog("no fax address"), 1);
    // Fill replaces each placeholder it finds, not just the first.
    EXPECT_EQ(LinkLabel::Fill("{0} and {0}", "x"), "x and x");
}

}  // namespace
