/*
 * Builds small menu scenes by hand and checks where corner buttons land on wide screens and how
 * buttons answer taps. Each fixture makes a camera (except the one that tests its absence) and,
 * where buttons are involved, a UI root. Component fields are filled right after AddComponent, and
 * the next step lets the component act on them. Taps then go in through TapUI, and the scenes a
 * button asked for are read back from `requested`. Time matters throughout: a button ignores
 * clicks in its first second, so tests wait 1.1 seconds when they need a click to count.
 */
#include "MenusFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/UISprite.h"
#include "game/menus/AppUIButton.h"
#include "game/menus/Detection.h"
#include "game/menus/Home.h"

using namespace dw;

namespace {

// Pairs a screen width, at the fixed height of 720, with the expected verdict. 1440 / 720 is
// exactly 2 and not wide; 1448 / 720 is about 2.01 and wide.
struct ScreenWidth {
    int width;
    bool wide;
};

// The screen size goes to the base constructor, so GetParam() is read while the fixture is being
// built. That works because gtest sets the parameter before it creates the fixture.
class WideScreen : public dwtest::MenusFixture, public ::testing::WithParamInterface<ScreenWidth> {
protected:
    WideScreen() : MenusFixture(GetParam().width, 720) {}
    void SetUp() override {
        MakeCamera();
        root = MakeUIRoot();
        h->Step();
    }
    // Returns a button that has not been placed yet: the caller must step once before reading
    // positions. Side and picture are assigned after AddComponent, so placement has to wait for
    // that step to see them.
    AppUIButton* MakeButton(ButtonSide side) {
        GameObject* corner = GameObject::Create(side == ButtonSide::TopLeft ? "TopLeft" : "TopRight");
        corner->transform()->SetParent(root->transform(), false);
        GameObject* go = GameObject::Create("Button");
        go->transform()->SetParent(corner->transform(), false);
        // An odd, non-zero place, so a test can tell a coordinate that was kept from one that was
        // reset.
        go->transform()->setLocalPosition({3, 4, 0});
        go->AddComponent<BoxCollider2D>()->setSize({114, 114});
        GameObject* back = GameObject::Create("back");
        back->transform()->SetParent(go->transform(), false);
        auto* b = go->AddComponent<AppUIButton>();
        b->_Side = side;
        b->back = back;
        b->_NextLevel = "next";
        return b;
    }
    UIRoot* root = nullptr;
};

TEST_P(WideScreen, RunOnWideScreenOnlyAboveTwoToOne) {
    int runs = 0;
    Detection::RunOnWideScreen([&] { ++runs; });
    // A null callback must be accepted on the wide screen too, where there would be something to
    // run.
    Detection::RunOnWideScreen(nullptr);
    EXPECT_EQ(runs, GetParam().wide ? 1 : 0);
}

TEST_P(WideScreen, CornerButtonsMoveInOnlyOnWideScreens) {
    AppUIButton* left = MakeButton(ButtonSide::TopLeft);
    AppUIButton* right = MakeButton(ButtonSide::TopRight);
    h->Step();
    const Vector3 l = left->transform()->localPosition();
    const Vector3 r = right->transform()->localPosition();
    if (GetParam().wide) {
        // Only x is replaced here: the authored (3, 4) becomes (50, 4).
        EXPECT_EQ(l, Vector3(50, 4, 0));
        // The right button loses both authored coordinates, so y is 0 and not 4.
        EXPECT_EQ(r, Vector3(-50, 0, 0));
    } else {
        EXPECT_EQ(l, Vector3(3, 4, 0)) << "top-left keeps its authored place";
        EXPECT_EQ(r, Vector3(0, 0, 0)) << "top-right sits on its corner";
    }
    // Picture and hit area sit half a button in from the corner.
    EXPECT_EQ(left->back->transform()->localPosition(), Vector3(57, -57, 0));
    // Half of the 114 collider is 57. The x sign follows the side so the picture lies inside the
    // screen, while y is negative for both because both corners are at the top.
    EXPECT_EQ(right->back->transform()->localPosition(), Vector3(-57, -57, 0));
    // The collider offset must equal the picture's offset, or taps would miss what the player
    // sees.
    EXPECT_EQ(left->hitCollider->offset(), Vector2(57, -57));
    EXPECT_EQ(right->hitCollider->offset(), Vector2(-57, -57));
}

TEST_P(WideScreen, PlaceForWideScreenOffsetsByKind) {
    struct Case {
        DetectionKind kind;
        float x;
    };
    // On a wide screen x is the new local x and not a shift: Home turns 7 into 50, not 57. None
    // and a value outside the enum leave 7 alone.
    for (const Case& c : {Case{DetectionKind::Home, 50}, Case{DetectionKind::Ad, -170}, Case{DetectionKind::AdClose, -432.3f},
                          Case{DetectionKind::Rate, -3.5f}, Case{DetectionKind::None, 7}, Case{DetectionKind(42), 7}}) {
        GameObject* go = GameObject::Create("corner");
        go->transform()->setLocalPosition({7, 8, 9});
        Detection::PlaceForWideScreen(go, c.kind);
        // At exactly two to one no kind moves anything, so each case expects the starting 7.
        const float want = GetParam().wide ? c.x : 7;
        EXPECT_EQ(go->transform()->localPosition(), Vector3(want, 8, 9)) << int(c.kind);
    }
    Detection::PlaceForWideScreen(nullptr, DetectionKind::Home);
}

// The test name depends on the flag alone. Another width would repeat one of these two names, and
// gtest wants them unique within a suite.
INSTANTIATE_TEST_SUITE_P(Aspect, WideScreen, ::testing::Values(ScreenWidth{1440, false}, ScreenWidth{1448, true}),
                         [](const auto& info) { return info.param.wide ? std::string("Wide201") : std::string("Exactly2"); });

class NoCamera : public dwtest::MenusFixture {
protected:
    // 1600 / 720 is about 2.2, well above the limit, so a negative answer can only come from the
    // missing camera.
    NoCamera() : MenusFixture(1600, 720) {}
};

TEST_F(NoCamera, NothingIsWideWithoutAMainCamera) {
    h->Step();
    EXPECT_FALSE(Detection::IsWideScreen());
    GameObject* go = GameObject::Create("corner");
    Detection::PlaceForWideScreen(go, DetectionKind::Home);
    // Home would have put x at 50 had the screen counted as wide.
    EXPECT_EQ(go->transform()->localPosition().x, 0);
}

class CornerButton : public dwtest::MenusFixture {
protected:
    void SetUp() override {
        MakeCamera();
        root = MakeUIRoot();
        GameObject* go = GameObject::Create("Back");
        go->transform()->SetParent(root->transform(), false);
        go->transform()->setLocalPosition({-640, 360, 0});
        go->AddComponent<BoxCollider2D>()->setSize({114, 114});
        GameObject* back = GameObject::Create("back");
        back->transform()->SetParent(go->transform(), false);
        back->AddComponent<UISprite>()->spriteName = "button_back";
        button = go->AddComponent<AppUIButton>();
        button->back = back;
        button->_NextLevel = "next";
        // The button's first second is counted from about here, so the waits in the tests below
        // are measured against this step.
        h->Step();
    }
    // The middle of the button's picture, where a child would tap.
    Vector3 Face() const { return button->back->transform()->position(); }
    UIRoot* root = nullptr;
    AppUIButton* button = nullptr;
};

TEST_F(CornerButton, IgnoresClicksInItsFirstSecond) {
    h->StepSeconds(0.8f);
    TapUI(Face());
    // Goes well past the first second before looking, which also shows that the early tap was
    // dropped and not merely postponed.
    h->StepSeconds(1);
    EXPECT_TRUE(requested.empty());
    TapUI(Face());
    EXPECT_EQ(requested, std::vector<std::string>{"next"});
}

TEST_F(CornerButton, TwoQuickClicksLoadOnce) {
    h->StepSeconds(1.1f);
    TapUI(Face());
    h->StepSeconds(0.2f);
    TapUI(Face());
    EXPECT_EQ(requested, std::vector<std::string>{"next"});
    EXPECT_TRUE(App::Level()->isLoading);
    // The load completes over later frames. The limit makes a load that never ends fail the test
    // instead of hanging it.
    EXPECT_TRUE(h->StepUntil([] { return SceneManager::ActiveSceneName() == "next"; }, 600));
}

TEST_F(CornerButton, BoundCallsRunInsteadOfLoading) {
    // Content binds the click to another component's method (here: the Home button's SetLocked).
    GameObject* target = GameObject::Create("lock");
    auto* home = target->AddComponent<Home>();
    // Int(0) reaches SetLocked as false, so an unlocked Home at the end proves that the bound call
    // ran with its argument.
    button->_Event.persistent.push_back({target, "Home", "SetLocked", MethodArg::Int(0)});
    h->StepSeconds(1.1f);
    TapUI(Face());
    h->StepSeconds(1);
    EXPECT_TRUE(requested.empty());
    EXPECT_FALSE(home->IsLocked());
}

// Only entries in the event's persistent list take the place of the load. A listener added in code
// neither runs on the click nor holds the load back.
TEST_F(CornerButton, ARunTimeListenerAloneDoesNotReplaceTheLoad) {
    int calls = 0;
    button->_Event.AddListener(button, [&] { ++calls; });
    h->StepSeconds(1.1f);
    TapUI(Face());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(requested, std::vector<std::string>{"next"});
}

class LockButton : public dwtest::MenusFixture {
protected:
    void SetUp() override {
        MakeCamera();
        root = MakeUIRoot();
        GameObject* go = GameObject::Create("Home");
        go->transform()->SetParent(root->transform(), false);
        go->AddComponent<BoxCollider2D>()->setSize({120, 130});
        lockSprite = GameObject::Create("lock_closed");
        lockSprite->transform()->SetParent(go->transform(), false);
        lockSprite->AddComponent<UISprite>()->spriteName = "lock_closed";
        unlockSprite = GameObject::Create("lock_open");
        unlockSprite->transform()->SetParent(go->transform(), false);
        unlockSprite->AddComponent<UISprite>()->spriteName = "lock_open";
        // Starts inactive so that the first test can see the click switch it on.
        unlockSprite->SetActive(false);
        home = go->AddComponent<Home>();
        home->_LockSprite = lockSprite;
        home->_UnlockSprite = unlockSprite;
        home->_NextLevel = "next";
        h->Step();
    }
    UIRoot* root = nullptr;
    Home* home = nullptr;
    GameObject* lockSprite = nullptr;
    GameObject* unlockSprite = nullptr;
};

TEST_F(LockButton, FirstAcceptedClickUnlocksAndLoadsOnce) {
    // Home has already shrunk the open lock to nothing at its start, so it can grow from zero when
    // the swap comes.
    EXPECT_EQ(unlockSprite->transform()->localScale(), Vector3(0, 0, 0));
    TapUI(home->transform()->position());
    EXPECT_TRUE(home->IsLocked()) << "busy in its first second";
    h->StepSeconds(1);
    TapUI(home->transform()->position());
    EXPECT_FALSE(home->IsLocked());
    EXPECT_TRUE(unlockSprite->activeSelf());
    h->StepSeconds(0.6f);
    // This tap comes 0.6 seconds after the accepted one. The single entry checked below therefore
    // covers both taps.
    TapUI(home->transform()->position());
    EXPECT_EQ(requested, std::vector<std::string>{"next"});
    EXPECT_FALSE(home->IsLocked()) << "it never locks again";
}

TEST_F(LockButton, SetLockedSwapsTheSprites) {
    // Called directly, so the rule about the first second, which belongs to clicks, does not get
    // in the way.
    home->SetLocked(false);
    h->StepSeconds(0.35f);
    EXPECT_NEAR(lockSprite->transform()->localScale().x, 0, 1e-3);
    EXPECT_NEAR(lockSprite->GetComponent<UISprite>()->alpha(), 0, 1e-3);
    EXPECT_NEAR(unlockSprite->GetComponent<UISprite>()->alpha(), 1, 1e-3);
    h->StepSeconds(1);
    // The bounce starts as the swap ends, so it settles on nearly full size.
    EXPECT_GT(unlockSprite->transform()->localScale().x, 0.85f);
    EXPECT_LT(unlockSprite->transform()->localScale().x, 1.001f);
}

TEST_F(LockButton, PressGrowsTheShownSprite) {
    h->StepSeconds(1.1f);
    // Injected fingers are given in screen pixels, so the button's position has to be converted
    // first.
    const Vector2 px = root->WorldToScreen(home->transform()->position());
    Input::InjectFingerDown(0, px);
    h->StepSeconds(0.3f);
    EXPECT_NEAR(lockSprite->transform()->localScale().x, 1.2f, 1e-3);
    Input::InjectFingerMove(0, px + Vector2{300, 0});  // slide off: no click
    // The move needs a frame of its own before the release, so the button sees the finger leave
    // first.
    h->Step();
    Input::InjectFingerUp(0);
    h->StepSeconds(0.3f);
    EXPECT_NEAR(lockSprite->transform()->localScale().x, 1.0f, 1e-3);
    // Still locked more than a second after the start, so it was sliding off that stopped the
    // click and not the early wait.
    EXPECT_TRUE(home->IsLocked());
}

}  // namespace
