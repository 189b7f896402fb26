// The rate button and the rating prompt of the home page, from their real
// templates ("Prefabs/menus/CornerLinks", "Prefabs/menus/RatePrompt").
#include "ParentsFixture.h"
#include "engine/core/Prefs.h"
#include "game/menus/CenterRate.h"
#include "game/menus/NumLockView.h"
#include "game/menus/Rate.h"

using namespace dw;

namespace {

class RateButton : public dwtest::ParentsFixture {
protected:
    void SetUp() override {
        ParentsFixture::SetUp();
        links.reset(AddToRoot("Prefabs/menus/CornerLinks"));
        h->Step();
        rate = links->GetComponentInChildren<Rate>();
        ASSERT_NE(rate, nullptr);
    }
    // The gate on screen, or nullptr.
    static NumLockView* Gate() { return GameObject::FindObjectOfType<NumLockView>(); }
    // Reads the right slot from the gate itself, so the test does not have to solve the question.
    // The wait after the tap gives the gate time to finish before the caller looks at the opened
    // addresses.
    void PassGate() {
        NumLockView* gate = Gate();
        ASSERT_NE(gate, nullptr);
        Tap(gate->_Anses[gate->correctSlot].get());
        h->StepSeconds(0.7f);
    }
    Ref<GameObject> links;
    Rate* rate = nullptr;
};

TEST_F(RateButton, EachFlavourOpensItsOwnRatingPage) {
    struct Case {
        ExportType flavour;
        bool kidLock;
        const char* url;  // nullptr: nothing opens
        bool gate;
    };
    // The gate depends on the flavour and not on the kid lock: Apple shows it with the lock on and
    // off, while the other stores skip it even with the lock on.
    const Case cases[] = {
        {ExportType::GoogleFree, true, "https://rate.test.example/google-free", false},
        {ExportType::GooglePaid, true, "https://rate.test.example/google-paid", false},
        {ExportType::GooglePaid, false, "https://rate.test.example/google-paid", false},
        {ExportType::AmazonFree, true, "https://rate.test.example/amazon-free", false},
        {ExportType::AmazonPaid, true, "https://rate.test.example/amazon-paid", false},
        {ExportType::HuaWeiFree, true, "https://rate.test.example/huawei-free", false},
        {ExportType::HuaWeiPaid, true, nullptr, false},  // no address in the settings
        {ExportType::ApplePay, false, "https://rate.test.example/apple", true},
        {ExportType::ApplePay, true, "https://rate.test.example/apple", true},
    };
    for (const Case& c : cases) {
        SetFlavour(c.flavour);
        App::Instance()->_UseKidLock = c.kidLock;
        // The checks below compare the whole list of opened addresses and an exact number of log
        // lines, so both start empty in each round.
        Links::ClearOpened();
        h->ClearLog();
        // The number of sounds keeps growing over the rounds, so the tap is measured against the
        // count just before it.
        const int sounds = Sounds("button_press");
        Tap(rate->OK.get());
        EXPECT_EQ(Sounds("button_press"), sounds + 1);
        EXPECT_EQ(Gate() != nullptr, c.gate) << int(c.flavour);
        if (c.gate) {
            EXPECT_TRUE(Opened().empty()) << "the gate comes first";
            PassGate();
        }
        if (c.url) {
            EXPECT_EQ(Opened(), std::vector<std::string>{c.url}) << int(c.flavour);
        } else {
            EXPECT_TRUE(Opened().empty());
            EXPECT_EQ(h->CountLog("no address for the rate page"), 1);
        }
        // Waits longer than the half second in which further clicks are refused. Without it the
        // tap of the next row would not be accepted.
        h->StepSeconds(0.6f);
        EXPECT_TRUE(rate->isReady) << "ready again after half a second";
    }
}

TEST_F(RateButton, ABuildsOwnRatingPageOnTheHubWinsOverTheSettings) {
    SetFlavour(ExportType::AmazonFree);
    // The settings hold an address for this flavour too, so the opened page tells which of the two
    // sources was used.
    App::Instance()->_RateUrlAmazonFree = "https://hub.test.example/amazon-free";
    Links::ClearOpened();
    Tap(rate->OK.get());
    EXPECT_EQ(Opened(), std::vector<std::string>{"https://hub.test.example/amazon-free"});
}

// Clicks that come too early still play their sound but must not open a second page or a second
// gate. Google shows this on the page directly, Apple on the gate in front of it.
TEST_F(RateButton, QuickSecondClickOnlyBouncesAndClicks) {
    for (ExportType flavour : {ExportType::GooglePaid, ExportType::ApplePay}) {
        SetFlavour(flavour);
        Links::ClearOpened();
        const int sounds = Sounds("button_press");
        // Two fingers lifted in one frame, then a third click 0.2 s later.
        Down(rate->OK.get(), 0);
        Down(rate->OK.get(), 1);
        h->Step();
        Up(0);
        Up(1);
        h->Step();
        h->StepSeconds(0.2f);
        // Calls the handler directly, still within the half second after the taps. That makes
        // three sounds, two from the fingers and one from here, but one opened page.
        rate->OnRateClicked();
        EXPECT_EQ(Sounds("button_press"), sounds + 3) << "every click is heard";
        if (flavour == ExportType::ApplePay) {
            EXPECT_EQ(GameObject::FindObjectsOfType<NumLockView>().size(), 1u) << "one gate";
            PassGate();
        }
        EXPECT_EQ(Opened().size(), 1u) << int(flavour);
        // Lets the button become ready again before the next flavour.
        h->StepSeconds(0.6f);
    }
}

TEST_F(RateButton, EveryAcceptedClickOnAppleOpensTheGate) {
    SetFlavour(ExportType::ApplePay);
    // Repeating the round shows that a gate closed without an answer does not leave the button
    // blocked.
    for (int i = 0; i < 3; ++i) {
        Tap(rate->OK.get());
        NumLockView* gate = Gate();
        ASSERT_NE(gate, nullptr) << i;
        Tap(gate->_Close.get());
        h->StepSeconds(0.6f);
        EXPECT_EQ(Gate(), nullptr);
    }
    EXPECT_TRUE(Opened().empty()) << "closing the gate opens nothing";
}

// A fresh prompt is one start of its screen.
class RatePrompt : public dwtest::ParentsFixture {
protected:
    void SetUp() override {
        ParentsFixture::SetUp();
        // The prompt stays hidden on Google and Apple, so the tests start from a store where it
        // can appear.
        SetFlavour(ExportType::AmazonFree);
    }
    // Destroys the previous prompt at once, so that two never exist side by side, and then steps a
    // frame in which the new one counts the start. Returns nullptr if the prompt did not survive
    // that frame. Pointers from an earlier call are dead after the next one.
    CenterRate* Start() {
        if (prompt) DestroyImmediate(prompt.get());
        prompt.reset(AddToRoot("Prefabs/menus/RatePrompt"));
        h->Step();
        return prompt ? prompt->GetComponent<CenterRate>() : nullptr;
    }
    // The prompt object can exist while its content is hidden, so the active state of _All
    // decides, not the object.
    bool Shown() const { return prompt && prompt->GetComponent<CenterRate>()->_All->activeInHierarchy(); }
    // Collects each value written to the counter, in order, from the trace. Unlike reading the
    // stored number, this also shows that a start wrote nothing.
    std::vector<int> Stored() const {
        std::vector<int> values;
        for (const auto& e : Traced("pref"))
            if (e.value("key", "") == CenterRate::kCounterKey) values.push_back(std::stoi(e.value("value", "")));
        return values;
    }
    static NumLockView* Gate() { return GameObject::FindObjectOfType<NumLockView>(); }
    Ref<GameObject> prompt;
};

// Each start adds one before the decision: the first three write 1, 2 and 3 and stay quiet, the
// fourth writes 4 and shows the prompt.
TEST_F(RatePrompt, CountsFromAFreshInstallAndShowsOnTheFourthStart) {
    for (int i = 0; i < 3; ++i) {
        Start();
        EXPECT_FALSE(Shown()) << "start " << i + 1;
    }
    CenterRate* rate = Start();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Stored(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(rate->_Num, 2);

    // The buttons ignore taps during their first second, so the wait goes just past it.
    h->StepSeconds(1.05f);
    Tap(rate->_Late.get());
    EXPECT_FALSE(prompt) << "Later closes the prompt";
    EXPECT_EQ(Prefs::GetInt(CenterRate::kCounterKey), -7);
    // Ten quiet starts (the counter climbs from -7 to 2), then it asks again.
    for (int i = 0; i < 10; ++i) {
        Start();
        EXPECT_FALSE(Shown()) << "start " << i + 1 << " after Later";
    }
    // The tenth quiet start found 2 and wrote 3. This one writes 4, the first value that shows the
    // prompt.
    Start();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Prefs::GetInt(CenterRate::kCounterKey), 4);
}

TEST_F(RatePrompt, WhileIgnoredItShowsAtEveryStart) {
    // With 3 stored the next start writes 4 and shows at once. The loop then writes 4, 5 and 6 and
    // all of them show, so the condition is a lower limit and not an exact match.
    Prefs::SetInt(CenterRate::kCounterKey, 3);
    for (int i = 0; i < 3; ++i) {
        Start();
        EXPECT_TRUE(Shown()) << i;
    }
    EXPECT_EQ(Prefs::GetInt(CenterRate::kCounterKey), 6);
}

TEST_F(RatePrompt, NeverOnGoogleOrAppleAndTheCounterIsLeftAlone) {
    for (ExportType flavour : {ExportType::GoogleFree, ExportType::GooglePaid, ExportType::ApplePay}) {
        SetFlavour(flavour);
        // A stored 5 would show the prompt on another store, so it is the flavour that hides it
        // here.
        Prefs::SetInt(CenterRate::kCounterKey, 5);
        // Counted after the test's own SetInt, so a difference can only come from the start that
        // follows.
        const size_t writes = Stored().size();
        Start();
        EXPECT_FALSE(Shown()) << int(flavour);
        EXPECT_EQ(Stored().size(), writes) << int(flavour);
        EXPECT_EQ(Prefs::GetInt(CenterRate::kCounterKey), 5);
    }
    Prefs::DeleteKey(CenterRate::kCounterKey);
    SetFlavour(ExportType::GoogleFree);
    Start();
    // Asks for the key and not for its value, because a missing counter and a stored 0 could read
    // the same.
    EXPECT_FALSE(Prefs::HasKey(CenterRate::kCounterKey)) << "a fresh install keeps no counter on Google";
}

TEST_F(RatePrompt, ShowsTheStoreLogoAndTheTextsOfThePlayer) {
    struct Case {
        ExportType flavour;
        LanguageType language;
        // Index into _Platforms of the one logo that has to be active; the other two must be off.
        int logo;
        const char* texts;  // which list is shown
    };
    // Free and paid builds of a store share a logo. German has no list of its own and gets the
    // English texts.
    const Case cases[] = {
        {ExportType::AmazonFree, LanguageType::English, 1, "en"},
        {ExportType::AmazonPaid, LanguageType::Chinese, 1, "cn"},
        {ExportType::HuaWeiFree, LanguageType::ChineseTraditional, 2, "tr"},
        {ExportType::HuaWeiPaid, LanguageType::German, 2, "en"},
    };
    for (const Case& c : cases) {
        SetFlavour(c.flavour);
        SetLanguage(c.language);
        Prefs::SetInt(CenterRate::kCounterKey, 3);
        CenterRate* rate = Start();
        ASSERT_TRUE(Shown());
        ASSERT_EQ(rate->_Platforms.size(), 3u);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(rate->_Platforms[i]->activeSelf(), i == c.logo) << int(c.flavour) << " logo " << i;
        const std::string want = c.texts;
        for (const auto& t : rate->_Chinese) EXPECT_EQ(t->activeSelf(), want == "cn");
        for (const auto& t : rate->_ChineseTr) EXPECT_EQ(t->activeSelf(), want == "tr");
        for (const auto& t : rate->_English) EXPECT_EQ(t->activeSelf(), want == "en");
        // The loops above also pass on an empty list, so this makes sure that there were English
        // texts to look at.
        EXPECT_FALSE(rate->_English.empty());
    }
}

TEST_F(RatePrompt, ButtonsListenOnlyAfterOneSecond) {
    Prefs::SetInt(CenterRate::kCounterKey, 3);
    CenterRate* rate = Start();
    // Half a second is too early, so the first tap must leave the prompt open. The next half
    // second completes the wait and the same tap closes it.
    h->StepSeconds(0.5f);
    Tap(rate->_Late.get());
    EXPECT_TRUE(prompt);
    h->StepSeconds(0.5f);
    Tap(rate->_Late.get());
    EXPECT_FALSE(prompt);
}

TEST_F(RatePrompt, OkPassesTheGateWhenTheHubAsks) {
    // On the prompt this setting decides about the gate. The rate button shows none for the same
    // Amazon flavour, even with the lock on.
    App::Instance()->_UseKidLock = true;
    Prefs::SetInt(CenterRate::kCounterKey, 3);
    CenterRate* rate = Start();
    h->StepSeconds(1.05f);
    // Two fingers lifted together ask for one gate.
    Down(rate->_OK.get(), 0);
    Down(rate->_OK.get(), 1);
    h->Step();
    Up(0);
    Up(1);
    h->Step();
    EXPECT_EQ(GameObject::FindObjectsOfType<NumLockView>().size(), 1u);
    EXPECT_TRUE(Opened().empty());

    // Closing the gate leaves the prompt; OK asks again.
    Tap(Gate()->_Close.get());
    h->Step();
    EXPECT_TRUE(prompt);
    // Still the 4 written by this start: a closed gate does not count as an answer, so the counter
    // is not set back.
    EXPECT_EQ(Prefs::GetInt(CenterRate::kCounterKey), 4);
    Tap(rate->_OK.get());
    NumLockView* gate = Gate();
    ASSERT_NE(gate, nullptr);
    Tap(gate->_Anses[gate->correctSlot].get());
    h->StepSeconds(0.7f);
    EXPECT_EQ(Opened(), std::vector<std::string>{"https://rate.test.example/amazon-free"});
    // The counter drops only after the gate is passed, to the same -7 as after Later.
    EXPECT_EQ(Prefs::GetInt(CenterRate::kCounterKey), -7);
    EXPECT_FALSE(prompt);
}

TEST_F(RatePrompt, OkWithoutTheGateOpensAtOnce) {
    struct Case {
        ExportType flavour;
        const char* url;
    };
    // The second case has no address. The press still counts as an answer: the counter goes to -7
    // and the prompt closes although no page opens.
    for (const Case& c : {Case{ExportType::HuaWeiFree, "https://rate.test.example/huawei-free"}, Case{ExportType::HuaWeiPaid, nullptr}}) {
        SetFlavour(c.flavour);
        App::Instance()->_UseKidLock = false;
        Links::ClearOpened();
        h->ClearLog();
        Prefs::SetInt(CenterRate::kCounterKey, 3);
        CenterRate* rate = Start();
        h->StepSeconds(1.05f);
        Tap(rate->_OK.get());
        EXPECT_EQ(Gate(), nullptr);
        if (c.url) EXPECT_EQ(Opened(), std::vector<std::string>{c.url});
        else EXPECT_EQ(h->CountLog("no address for the rate page"), 1) << "an empty link: one line, nothing opens";
        EXPECT_EQ(Prefs::GetInt(CenterRate::kCounterKey), -7);
        EXPECT_FALSE(prompt);
    }
}

}  // namespace
