// The parental gate as a parent (and a child) meets it: the real
// "Lock/NumLockView" opened by ShowKidLock over a UI root, pressed by fingers.
#include <array>
#include <cmath>
#include <set>

#include "ParentsFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/ui/UILabel.h"
#include "game/core/MgrPrefab.h"
#include "game/menus/NumLockView.h"
#include "game/menus/OpenInfoView.h"

using namespace dw;

namespace {

// One frame at 60 per second, used as the slack in the time checks, since events can only be seen
// on frame edges.
constexpr float kFrame = 1.0f / 60;

class Gate : public dwtest::ParentsFixture {
protected:
    // Opens a gate that counts its actions and lets it start.
    NumLockView* Open(bool withCancel = true) {
        auto success = [this] {
            ++successes;
            // Unscaled time, so the moment still means something when the game is held at time
            // scale 0.
            successAt = Time::unscaledTime();
        };
        gate.reset(withCancel ? App::Prefab()->ShowKidLock(success, [this] { ++cancels; })
                              : App::Prefab()->ShowKidLock(success));
        EXPECT_TRUE(gate);
        h->Step();
        return View();
    }
    NumLockView* View() const { return gate ? gate->GetComponent<NumLockView>() : nullptr; }
    // Looks up the slot at each call, since every new question may put the sum on another button.
    GameObject* Right() const { return View()->_Anses[View()->correctSlot].get(); }
    // Gives the k-th wrong answer in slot order, with k 0 or 1. If the sum is in slot 1, Wrong(0)
    // is slot 0 and Wrong(1) is slot 2. `seen` goes up only on wrong slots, because the first half
    // of the condition cuts the second one off.
    GameObject* Wrong(int k = 0) const {
        int seen = 0;
        for (int i = 0; i < 3; ++i)
            if (i != View()->correctSlot && seen++ == k) return View()->_Anses[i].get();
        return nullptr;
    }
    GameObject* Close() const { return View()->_Close.get(); }
    // The shake moves this child and not the gate object itself, so shake checks read its
    // position.
    GameObject* Panel() const { return gate->transform()->Find("Panel")->gameObject(); }
    // Steps until the gate is gone; the unscaled time it went (or -1).
    float StepUntilGone(float maxSeconds = 3) {
        // The default 3 seconds allow 180 steps. The gate is tested before each step, so one that
        // has already gone returns the current time at once. The -1 for a gate that stays makes a
        // time comparison fail clearly.
        for (int i = 0; i < int(maxSeconds * 60) && gate; ++i) h->Step();
        return gate ? -1 : Time::unscaledTime();
    }

    // Turns false once the object is destroyed, without being reassigned. The tests use it as
    // their "is the gate still there" check.
    Ref<GameObject> gate;
    int successes = 0, cancels = 0;
    float successAt = -1;
};

TEST_F(Gate, QuizOverTenThousandGates) {
    NumLockView* view = Open();
    // Seeded after Open, which draws a question of its own, so the ten thousand below are the same
    // on each run.
    Random::InitState(20240611);
    std::array<int, 3> slots{};
    std::set<int> as, bs;
    constexpr int kGates = 10000;
    for (int g = 0; g < kGates; ++g) {
        view->GenerateQuiz();
        const int a = view->addend1(), b = view->addend2();
        // With these ranges the sum runs from 1 + 1 = 2 to 5 + 4 = 9, so it fits the 1 to 9
        // allowed for answers. ASSERT stops at the first bad question instead of printing
        // thousands of failures.
        ASSERT_GE(a, 1); ASSERT_LE(a, 5);
        ASSERT_GE(b, 1); ASSERT_LE(b, 4);
        as.insert(a);
        bs.insert(b);
        std::set<int> shown;
        int sums = 0, sumSlot = -1;
        for (int i = 0; i < 3; ++i) {
            const int n = view->shownAnswer(i);
            ASSERT_GE(n, 1); ASSERT_LE(n, 9);
            shown.insert(n);
            // Counts the matches as well as noting the slot, so a second button showing the sum
            // would be caught.
            if (n == a + b) ++sums, sumSlot = i;
            ASSERT_EQ(view->_AnsNums[i]->text(), std::to_string(n)) << "the button shows what was drawn";
        }
        ASSERT_EQ(shown.size(), 3u) << "three different answers";
        ASSERT_EQ(sums, 1) << "exactly one answer is the sum";
        ASSERT_EQ(sumSlot, view->correctSlot);
        ASSERT_EQ(view->_AddNum1->text(), std::to_string(a));
        ASSERT_EQ(view->_AddNum2->text(), std::to_string(b));
        ++slots[view->correctSlot];
    }
    EXPECT_EQ(as, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(bs, (std::set<int>{1, 2, 3, 4}));
    // A slot may hold the sum about 3133 to 3533 times out of 10000. That is some four standard
    // deviations either way, so an even draw passes easily and a lopsided one does not.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(slots[i] / double(kGates), 1.0 / 3, 0.02) << "slot " << i;
}

TEST_F(Gate, EveryGateDrawsItsOwnQuestionWhenItStarts) {
    Random::InitState(7);
    std::set<std::array<int, 5>> questions;
    for (int g = 0; g < 200; ++g) {
        NumLockView* view = Open();
        ASSERT_NE(view, nullptr);
        // Read from the labels and not from the addends, so this checks the sum a parent actually
        // sees.
        const int a = std::stoi(view->_AddNum1->text()), b = std::stoi(view->_AddNum2->text());
        ASSERT_EQ(view->_AnsNums[view->correctSlot]->text(), std::to_string(a + b));
        questions.insert({a, b, view->shownAnswer(0), view->shownAnswer(1), view->shownAnswer(2)});
        // The old gate has to go, and the step lets that happen, before the next one opens on the
        // same root.
        Destroy(gate.get());
        h->Step();
    }
    // There are only 5 * 4 = 20 pairs of addends. More than 50 different rows can therefore appear
    // only if the wrong answers or the slots vary too.
    EXPECT_GT(questions.size(), 50u);
}

TEST_F(Gate, OpensOnTheUIRootAndRegistersWithTheBackKey) {
    Open();
    EXPECT_EQ(gate->parentObject(), UIRoot::Instance()->gameObject());
    EXPECT_EQ(gate->transform()->localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(gate->transform()->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(gate->layer, UIRoot::Instance()->gameObject()->layer);
    // Must stop the test here, because back() on an empty vector is undefined.
    ASSERT_FALSE(quit->_ViewLists.empty());
    // The gate has to be last in the list, as the back key closes the newest view first.
    EXPECT_EQ(quit->_ViewLists.back().get(), gate.get());
    EXPECT_TRUE(View()->_HiEn->activeSelf());
    EXPECT_FALSE(View()->_HiCn->activeSelf());
    EXPECT_FALSE(View()->_HiGerman->activeSelf());
}

TEST_F(Gate, ChineseTitleForChinesePlayersOnly) {
    for (LanguageType lang : {LanguageType::Chinese, LanguageType::ChineseTraditional, LanguageType::German}) {
        // The language is set before the gate opens, since the title is chosen as it starts.
        SetLanguage(lang);
        NumLockView* view = Open();
        const bool chinese = lang == LanguageType::Chinese;
        EXPECT_EQ(view->_HiCn->activeSelf(), chinese) << int(lang);
        EXPECT_EQ(view->_HiEn->activeSelf(), !chinese) << int(lang);
        // Even the Traditional Chinese title stays hidden for ChineseTraditional: that player gets
        // the English one, like the German player.
        for (const Ref<GameObject>* other : {&view->_HiCnTr, &view->_HiKo, &view->_HiJa, &view->_HiRussian, &view->_HiSpanish,
                                             &view->_HiFrench, &view->_HiGerman, &view->_Hidanish})
            EXPECT_FALSE((*other)->activeSelf());
        Destroy(gate.get());
        h->Step();
    }
}

TEST_F(Gate, NoUIRootMeansNoGateAndOneErrorLine) {
    Destroy(UIRoot::Instance()->gameObject());
    h->Step();
    // Cleared so that the count below holds only what the two calls write, one line for each.
    h->ClearLog();
    EXPECT_EQ(App::Prefab()->ShowKidLock([] {}), nullptr);
    EXPECT_EQ(App::Prefab()->ShowKidLock([] {}, [] {}), nullptr);
    EXPECT_EQ(h->CountLog("parental gate"), 2);
    EXPECT_TRUE(quit->_ViewLists.empty());
}

// The gate keeps working while a confirmation or the privacy question holds the game at 0.
class GateAtTimeScale : public Gate, public ::testing::WithParamInterface<float> {};

// Runs the same timeline at scale 1 and 0, so each duration must be counted in unscaled time.
// After the release the right answer flies for 0.3 seconds, success comes at 0.5 and the gate is
// gone at 0.6.
TEST_P(GateAtTimeScale, WrongShakesThenRightSucceedsOnTime) {
    NumLockView* view = Open();
    Time::setTimeScale(GetParam());
    const std::array<int, 3> before{view->shownAnswer(0), view->shownAnswer(1), view->shownAnswer(2)};
    const std::string a = view->_AddNum1->text(), b = view->_AddNum2->text();

    // A wrong answer reacts to the press itself: the shake is already playing while the finger is
    // still down.
    Down(Wrong());
    h->Step();
    EXPECT_EQ(view->gateAnimator->updateMode, AnimatorUpdateMode::UnscaledTime);
    EXPECT_TRUE(view->gateAnimator->GetCurrentAnimatorStateInfo(0).IsName("Shake"));
    float widest = 0;
    for (int i = 0; i < 20; ++i) {
        h->Step();
        // The shake swings both ways, so the distance is taken without its sign and the largest
        // over a third of a second is kept.
        widest = std::max(widest, std::abs(Panel()->transform()->localPosition().x));
    }
    EXPECT_GT(widest, 10) << "the whole gate shakes";
    Up();
    h->StepSeconds(1);
    EXPECT_TRUE(gate) << "a wrong answer leaves the gate open";
    EXPECT_EQ(Panel()->transform()->localPosition().x, 0) << "and it comes to rest where it was";
    EXPECT_EQ(successes + cancels, 0);
    // A wrong answer must not draw a new question, so numbers and slots are compared with the
    // copies taken at the start.
    EXPECT_EQ((std::array<int, 3>{view->shownAnswer(0), view->shownAnswer(1), view->shownAnswer(2)}), before);
    EXPECT_EQ(view->_AddNum1->text(), a);
    EXPECT_EQ(view->_AddNum2->text(), b);

    GameObject* right = Right();
    const Vector3 target = view->_QuePos->localPosition();
    Down(right);
    h->Step();
    EXPECT_EQ(successes, 0) << "nothing happens on the press";
    Up();
    h->Step();
    // Taken after the step that handles the release, so the 0.5 and 0.6 second checks count from
    // the frame in which the gate saw it.
    const float released = Time::unscaledTime();
    // One frame more than the flight, so the last movement has been applied before the position is
    // read.
    h->StepSeconds(0.3f + kFrame);
    EXPECT_LT(Vector3::Distance(right->transform()->localPosition(), target), 0.01f) << "flew to the question mark";
    EXPECT_EQ(successes, 0);
    const float gone = StepUntilGone();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(cancels, 0);
    EXPECT_NEAR(successAt - released, 0.5f, kFrame + 1e-4f);
    EXPECT_NEAR(gone - released, 0.6f, kFrame + 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(TimeScale, GateAtTimeScale, ::testing::Values(1.0f, 0.0f));

TEST_F(Gate, CloseRunsTheCancelActionOnceAndNeverSuccess) {
    struct Case {
        bool withCancel;
        int cancels;
    };
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        // The fixture's counters outlive each gate, so they start again at zero for every case.
        successes = cancels = 0;
        Open(c.withCancel);
        // Two fingers on close in the same frame, then more taps while it goes.
        Down(Close(), 0);
        Down(Close(), 1);
        // Both presses are handled in this one step, which would run the cancel action twice if
        // the gate did not settle on the first.
        h->Step();
        Up(0);
        Up(1);
        h->Step();
        EXPECT_FALSE(gate) << "closed at once";
        h->StepSeconds(1);
        EXPECT_EQ(cancels, c.cancels) << c.withCancel;
        EXPECT_EQ(successes, 0) << c.withCancel;
    }
}

// Every case plays its fingers on a fresh gate, which must then vanish having run exactly one of
// its two actions, once. The lambdas look up the buttons when they run, so they find the gate of
// their own case.
TEST_F(Gate, BadInputSettlesTheGateOnce) {
    struct Case {
        const char* what;
        std::function<void()> act;
        int successes, cancels;
    };
    const std::vector<Case> cases = {
        {"two fingers on the right answer",
         [this] {
             Down(Right(), 0);
             Down(Right(), 1);
             h->Step();
             Up(0);
             h->Step();
             Up(1);
             h->Step();
         },
         1, 0},
        {"close pressed while the right answer flies in",
         [this] {
             Tap(Right());
             // Still inside the 0.3 second flight. The right answer has already settled the gate,
             // so close comes too late and success still runs.
             h->StepSeconds(0.2f);
             Tap(Close());
         },
         1, 0},
        {"close pressed while another finger holds the right answer",
         [this] {
             Down(Right(), 1);
             h->Step();
             // A right answer counts on release, so while it is merely held the close button can
             // still win. Lifting the other finger afterwards must change nothing.
             Tap(Close(), 0);
             Up(1);
             h->Step();
         },
         0, 1},
        {"right answer pressed and dragged off before the release",
         [this] {
             Down(Right());
             h->Step();
             // Unlike the Home button, an answer still counts when the finger slides away before
             // the release.
             Input::InjectFingerMove(0, {5, 5});
             h->Step();
             Up();
             h->Step();
         },
         1, 0},
        {"rapid taps on the wrong answers, then the right one",
         [this] {
             for (int i = 0; i < 10; ++i) Tap(Wrong(i % 2));
             EXPECT_TRUE(gate);
             Tap(Right());
             Tap(Right());
         },
         1, 0},
        {"a wrong answer held while another finger taps the right one",
         [this] {
             Down(Wrong(), 0);
             h->Step();
             Tap(Right(), 1);
             Up(0);
             h->Step();
         },
         1, 0},
    };
    for (const Case& c : cases) {
        successes = cancels = 0;
        Open();
        c.act();
        StepUntilGone();
        // Goes on for a second after the gate has gone, so a late or repeated action would show up
        // in the counters.
        h->StepSeconds(1);
        EXPECT_FALSE(gate) << c.what << ": never stays half open";
        EXPECT_EQ(successes, c.successes) << c.what;
        EXPECT_EQ(cancels, c.cancels) << c.what;
    }
}

// The back key runs neither action itself. It also drops a success that is still pending, but
// cannot undo one that has run.
TEST_F(Gate, BackKeyClosesTheGateAtEveryMoment) {
    struct Case {
        const char* when;
        std::function<void()> before;
        int successes;
    };
    const std::vector<Case> cases = {
        {"before any answer", [] {}, 0},
        {"while a wrong answer is held",
         [this] {
             Down(Wrong());
             h->Step();
         },
         0},
        {"while the right answer flies in",
         [this] {
             Tap(Right());
             // Answered, but before the success at 0.5 seconds, so closing now must leave the
             // count at 0.
             h->StepSeconds(0.2f);
         },
         0},
        {"after the success, before the gate goes",
         [this] {
             Tap(Right());
             // Falls in the short gap between the success at 0.5 seconds and the gate going at
             // 0.6.
             h->StepSeconds(0.53f);
         },
         1},
    };
    for (const Case& c : cases) {
        successes = cancels = 0;
        Open();
        c.before();
        PressBack();
        // Lifts the finger that the held wrong answer left down, so it does not carry over into
        // the next gate.
        Up();
        h->Step();
        EXPECT_FALSE(gate) << c.when;
        EXPECT_FALSE(Platform::QuitRequested()) << c.when << ": the gate goes first, the game stays";
        h->StepSeconds(1);
        EXPECT_EQ(successes, c.successes) << c.when;
        EXPECT_EQ(cancels, 0) << c.when;
    }
}

TEST_F(Gate, BackKeyClosesTheGateBeforeTheViewUnderIt) {
    // Opened before the gate and so beneath it. Three back presses then take the gate, the note
    // and finally the game, one each.
    Ref<GameObject> note(OpenInfoView("privacy_english"));
    ASSERT_TRUE(note);
    h->Step();
    Open();
    PressBack();
    EXPECT_FALSE(gate);
    EXPECT_TRUE(note);
    PressBack();
    EXPECT_FALSE(note);
    EXPECT_FALSE(Platform::QuitRequested());
    PressBack();
    EXPECT_TRUE(Platform::QuitRequested());
}

TEST_F(Gate, AnswersBounceFromTheirRestScale) {
    NumLockView* view = Open();
    Time::setTimeScale(0);
    GameObject* wrong = Wrong();
    // Read before the first press, while nothing has scaled the button yet.
    const Vector3 rest = wrong->transform()->localScale();
    Down(wrong);
    h->Step();
    EXPECT_EQ(view->answerScale, rest);
    float biggest = 0;
    for (int i = 0; i < 20; ++i) {
        h->Step();
        biggest = std::max(biggest, wrong->transform()->localScale().x);
    }
    EXPECT_GT(biggest, rest.x * 1.05f) << "it grows while the game is paused";
    // Rapid presses while it is still big must not ratchet the rest scale up.
    Up();
    h->Step();
    Tap(wrong);
    Tap(Wrong(1));
    h->StepSeconds(1);
    // If a press took its rest scale from a button in mid-bounce, this value would grow with each
    // tap and the buttons would settle too large.
    EXPECT_EQ(view->answerScale, rest);
    for (int i = 0; i < 3; ++i) EXPECT_LT(Vector3::Distance(view->_Anses[i]->transform()->localScale(), rest), 1e-4f) << i;
}

}  // namespace
