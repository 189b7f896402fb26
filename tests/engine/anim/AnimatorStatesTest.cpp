/*
 * Checks how an animator picks, runs and leaves the states of a controller, mostly on a dino whose
 * walk moves x so that the pose shows the playhead. Tests set parameters or call Play, step the
 * harness, then read the state name, the normalized time and the transform. Transitions are
 * decided during a step, and a newly entered state spends that step at its start, so n further
 * frames put it at n/60 s. The last two tests cover scene files and faulty content, where errors
 * are logged by file and field while the remaining data still works. The time scale is shared by
 * the whole program, so tests that pause it set it back to 1.
 */
#include "AnimFixture.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using namespace dw;
using animtest::AnimTest;
using animtest::Heard;
using animtest::Listener;

namespace {

// The dino controller: Idle (default), Walk (loops, x from 0 to 10 over 1 s),
// Roar (0.5 s, then back to Idle), Sleep (1 s, held; scale y from 1 to 0.5), Empty (no clip).
class AnimatorStates : public AnimTest {
protected:
    // Each call makes a separate object with its own animator, so one test can run two side by
    // side.
    Animator* Dino() { return MakeAnimated("dino", "Animations/dino/dino"); }
    // Walk goes back to Idle unless "walking" is set.
    static void Walk(Animator* a) {
        // The parameter is set before Play, since otherwise the transition back to Idle would be
        // free to end the walk.
        a->SetBool("walking", true);
        a->Play("Walk");
    }
    // Walk moves x by 10 per loop, so x is ten times the fraction of the loop played: 0.25 gives
    // 2.5.
    static float X(const Animator* a) { return a->transform()->localPosition().x; }
};

TEST_F(AnimatorStates, ReportsTheDefaultStateBeforeTheFirstFrame) {
    Animator* a = Dino();
    // Read before any step: the default state is already reported, with its playhead at 0.
    const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_FALSE(info.IsName("Walk"));
    EXPECT_EQ(info.normalizedTime, 0);
    EXPECT_TRUE(info.loop);
    EXPECT_FALSE(a->GetCurrentAnimatorStateInfo(1).IsName("Idle")) << "there is only layer 0";
}

TEST_F(AnimatorStates, BoolsSwitchBetweenStatesBothWays) {
    Animator* a = Dino();
    h.Step(2);
    EXPECT_EQ(State(a), "Idle");
    a->SetBool("walking", true);
    EXPECT_TRUE(a->GetBool("walking"));
    // This step takes the transition and shows Walk at 0. The 30 frames after it therefore give
    // exactly 0.5, which a restart on the still-true bool would spoil.
    h.Step(1);
    EXPECT_EQ(State(a), "Walk");
    h.Step(30);
    EXPECT_EQ(State(a), "Walk") << "the condition holding does not restart the state";
    EXPECT_NEAR(Normalized(a), 0.5f, 1e-4);
    a->SetBool("walking", false);
    h.Step(1);
    EXPECT_EQ(State(a), "Idle");
}

TEST_F(AnimatorStates, AnyStateBoolDoesNotRestartTheStateItLeadsTo) {
    Animator* a = Dino();
    Walk(a);
    h.Step(10);
    // The condition stays true while Hurt runs, so this would hold Hurt at 0 if a bool could lead
    // from any state back into the same one.
    a->SetBool("hurt", true);
    h.Step(1);
    EXPECT_EQ(State(a), "Hurt");
    h.Step(30);
    EXPECT_EQ(State(a), "Hurt");
    EXPECT_NEAR(Normalized(a), 0.5f, 1e-4) << "the bool still holds, yet Hurt plays on";
}

TEST_F(AnimatorStates, TriggerIsUsedUpByTheTransitionItFires) {
    Animator* a = Dino();
    a->gameObject()->AddComponent<Listener>();
    a->SetTrigger("roar");
    h.Step(1);
    EXPECT_EQ(State(a), "Roar");
    // GetBool also reads triggers, which shows whether one is still pending.
    EXPECT_FALSE(a->GetBool("roar")) << "the transition used the trigger";
    // Fifteen frames are 0.25 s, half of the 0.5 s roar.
    h.Step(15);
    a->SetTrigger("roar");  // half-way through: roar again from the start
    h.Step(1);
    EXPECT_EQ(State(a), "Roar");
    // Unlike a bool, a fresh trigger does restart the state that is already running.
    EXPECT_NEAR(Normalized(a), 0.0f, 1e-6);
    h.Step(30);  // 0.5 s: the roar ends and goes to Idle
    EXPECT_EQ(State(a), "Idle");
    // One entry only: the first roar was cut at its middle before it reached the event, and the
    // second played through.
    EXPECT_EQ(Heard(), std::vector<std::string>{"string:roared"});
    h.Step(90);
    EXPECT_EQ(State(a), "Idle") << "no trigger left to roar again";

    a->SetTrigger("roar");
    // Set and reset between two frames, the trigger is gone before a step can look at it.
    a->ResetTrigger("roar");
    h.Step(1);
    EXPECT_EQ(State(a), "Idle");
}

TEST_F(AnimatorStates, HeldStateKeepsItsLastPoseAndCountsOn) {
    Animator* a = Dino();
    a->SetFloat("tired", 0.8f);
    h.Step(1);
    ASSERT_EQ(State(a), "Sleep");
    // The clip is 1 s long, so 150 frames give 2.5 while the scale stays at its last key.
    h.Step(150);
    EXPECT_NEAR(Normalized(a), 2.5f, 1e-3) << "normalized time grows past 1 while the pose holds";
    EXPECT_EQ(a->transform()->localScale().y, 0.5f);
    a->SetFloat("tired", 0.2f);
    // The exit time is a point that has to be passed, and 2.5 is beyond it, so the transition goes
    // in the first frame in which its condition holds.
    h.Step(1);
    EXPECT_EQ(State(a), "Idle") << "the exit time passed long ago";
}

TEST_F(AnimatorStates, ExitTimeWaitsForThePlayhead) {
    Animator* a = Dino();
    a->SetFloat("tired", 0.8f);
    // One frame enters Sleep and 18 advance it: 18/60 = 0.3.
    h.Step(19);  // 0.3 of the sleep
    a->SetFloat("tired", 0.2f);
    // The playhead reaches 48/60 = 0.8. The condition already holds, but the exit time does not.
    h.Step(30);
    EXPECT_EQ(State(a), "Sleep") << "Sleep -> Idle waits for the end of the clip";
    // The end of the clip is passed on the way, at the twelfth of these frames.
    h.Step(15);
    EXPECT_EQ(State(a), "Idle");

    // Walk -> Empty on mood 5 is allowed only as a loop passes its middle.
    a->SetFloat("tired", 0);
    a->SetBool("walking", true);
    h.Step(1);
    ASSERT_EQ(State(a), "Walk");
    // Moves past the middle of the first loop before the condition is set, so that middle can no
    // longer be used.
    h.Step(36);
    EXPECT_NEAR(Normalized(a), 0.6f, 1e-4);
    a->SetInteger("mood", 5);
    EXPECT_EQ(a->GetInteger("mood"), 5);
    // 36 + 51 frames are 87/60 = 1.45.
    h.Step(51);
    EXPECT_EQ(State(a), "Walk") << "normalized 1.45: the next middle is still ahead";
    // The third frame reaches 90/60 = 1.5 and enters Empty at 0, so the next 60 frames are all
    // counted there.
    h.Step(3);
    EXPECT_EQ(State(a), "Empty") << "taken as normalized 1.5 is passed";
    h.Step(60);
    EXPECT_NEAR(Normalized(a), 1.0f, 1e-4) << "a state without a clip lasts one second";
}

TEST_F(AnimatorStates, PlayingTheRunningStateKeepsItRunning) {
    Animator* a = Dino();
    Walk(a);
    // One frame shows the start and 30 advance it to 0.5.
    h.Step(31);
    EXPECT_NEAR(Normalized(a), 0.5f, 1e-4);
    // With no time given, playing the current state has no effect, and the next frame goes on to
    // 31/60.
    a->Play("Walk");
    h.Step(1);
    EXPECT_NEAR(Normalized(a), 31.0f / 60, 1e-4);
    // The new time is reported at once, before a step. The next step only shows it, and the one
    // after that moves on by 1/60.
    a->Play("Walk", 0, 0.25f);
    EXPECT_NEAR(Normalized(a), 0.25f, 1e-6) << "an explicit time restarts it";
    h.Step(1);
    EXPECT_NEAR(X(a), 2.5f, 1e-4) << "shown at its new start in that frame";
    h.Step(1);
    EXPECT_NEAR(Normalized(a), 0.25f + 1.0f / 60, 1e-4);
}

TEST_F(AnimatorStates, NormalizedTimeCountsLoopsWhileThePoseWraps) {
    Animator* a = Dino();
    Walk(a);
    // 150 advancing frames are 2.5 loops. The reported time keeps the whole loops, while the pose
    // uses only the fraction: 0.5 * 10 = 5.
    h.Step(151);
    const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_NEAR(info.normalizedTime, 2.5f, 1e-3);
    EXPECT_EQ(info.length, 1.0f);
    EXPECT_NEAR(X(a), 5.0f, 1e-3);
}

TEST_F(AnimatorStates, UnscaledAnimatorRunsWhileTheGameIsPaused) {
    Animator* normal = Dino();
    Animator* unscaled = Dino();
    unscaled->updateMode = AnimatorUpdateMode::UnscaledTime;
    Walk(normal);
    Walk(unscaled);
    // Set after both animators were told to walk but before any frame has run, so the normal one
    // is stopped at 0 from the start.
    Time::setTimeScale(0);
    h.Step(31);
    EXPECT_NEAR(Normalized(unscaled), 0.5f, 1e-4);
    EXPECT_NEAR(X(unscaled), 5.0f, 1e-3);
    EXPECT_EQ(Normalized(normal), 0.0f);
    EXPECT_EQ(X(normal), 0.0f);
    Time::setTimeScale(1);
    // The normal animator already showed its start frame while paused, so all 30 frames count and
    // it reaches 0.5.
    h.Step(30);
    EXPECT_NEAR(Normalized(normal), 0.5f, 1e-4);
}

TEST_F(AnimatorStates, DisabledAnimatorHoldsItsPose) {
    Animator* a = Dino();
    Walk(a);
    // Twenty advancing frames are a third of the loop, and x is 10/3.
    h.Step(21);
    const float x = X(a);
    EXPECT_NEAR(x, 10.0f / 3, 1e-3);
    a->setEnabled(false);
    a->transform()->setLocalPosition({x, 0, 0});
    h.Step(30);
    EXPECT_EQ(X(a), x);
    // Deactivated before the animator is enabled again, so at no frame in between are both
    // switched on, and the object alone keeps it still.
    a->gameObject()->SetActive(false);
    a->setEnabled(true);
    h.Step(30);
    EXPECT_EQ(X(a), x) << "an inactive object's animator holds too";
    a->gameObject()->SetActive(true);
    // Continues one frame beyond the held pose, adding 10/60 to x instead of starting the walk
    // again.
    h.Step(1);
    EXPECT_NEAR(X(a), x + 10.0f / 60, 1e-3);
}

TEST_F(AnimatorStates, UnknownNamesWarnOnceAndChangeNothing) {
    Animator* a = Dino();
    h.Step(1);
    // Three rounds give each warning the chance to repeat; the counts below allow one of each.
    for (int i = 0; i < 3; ++i) {
        a->Play("Fly");
        a->SetBool("flying", true);
        // The parameter exists but is a bool. The call is refused rather than converted, so the
        // bool still reads false below.
        a->SetFloat("walking", 1);
        h.Step(1);
    }
    EXPECT_EQ(State(a), "Idle");
    EXPECT_EQ(h.CountLog("no state named 'Fly'"), 1);
    EXPECT_EQ(h.CountLog("no parameter named 'flying'"), 1);
    EXPECT_EQ(h.CountLog("SetFloat does not fit the parameter 'walking'"), 1);
    EXPECT_FALSE(a->GetBool("walking"));
    EXPECT_FALSE(a->HasState(0, "Fly"));
    EXPECT_TRUE(a->HasState(0, "Roar"));
}

TEST_F(AnimatorStates, SceneFilesSetControllerModeSpeedAndEnabled) {
    // Loading succeeds although the scene has an object with two bad animator fields; those are
    // only logged, as checked further down.
    ASSERT_TRUE(h.LoadScene("animated"));
    auto* dino = GameObject::Find("dino")->GetComponent<Animator>();
    auto* sleepy = GameObject::Find("sleepy")->GetComponent<Animator>();
    ASSERT_NE(dino, nullptr);
    ASSERT_NE(sleepy, nullptr);
    EXPECT_EQ(dino->updateMode, AnimatorUpdateMode::UnscaledTime);
    EXPECT_EQ(dino->speed, 2.0f);
    EXPECT_NE(dino->controller(), nullptr);
    EXPECT_FALSE(sleepy->enabled());
    EXPECT_TRUE(h.LogContains("animated.json: typo: Animator.controller: no resource of the field's kind at 'Animations/dino/nothing'"));
    EXPECT_TRUE(h.LogContains("animated.json: typo: Animator.updateMode: unknown value \"Sometimes\""));

    Walk(dino);
    Walk(sleepy);
    Time::setTimeScale(0);
    // One frame shows the start and 15 advance at double speed: 15 * 2/60 = 0.5. The time scale of
    // 0 does not matter to the unscaled animator.
    h.Step(16);
    EXPECT_NEAR(Normalized(dino), 0.5f, 1e-4) << "unscaled and twice as fast";
    // The disabled animator was told to walk too, but its time does not move.
    EXPECT_EQ(Normalized(sleepy), 0.0f);
    // Set back because the time scale is not part of this fixture.
    Time::setTimeScale(1);
}

TEST_F(AnimatorStates, BrokenContentIsReportedAndTheRestPlays) {
    // The load gives a usable controller in spite of the errors. Each message names the file and
    // the position of the faulty entry in its list.
    auto c = Resources::Load<AnimatorController>("Animations/broken/controller");
    ASSERT_NE(c, nullptr);
    const std::string file = "broken/controller.json: ";
    EXPECT_TRUE(h.LogContains(file + "states[1]: no animation clip at 'Animations/broken/missing'"));
    EXPECT_TRUE(h.LogContains(file + "states[2]: onEnd \"goto\" needs \"next\""));
    EXPECT_TRUE(h.LogContains(file + "states[3]: a state needs a name"));
    EXPECT_TRUE(h.LogContains(file + "parameters[0]: type must be trigger, bool, float or int"));
    EXPECT_TRUE(h.LogContains(file + "transitions[0]: no state named 'Elsewhere'"));
    EXPECT_TRUE(h.LogContains(file + "transitions[1].conditions[0]: no parameter named 'go'"));
    EXPECT_TRUE(h.LogContains(file + "transitions[2].conditions[0]: mode 'greater' does not fit the parameter 'ok'"));
    EXPECT_TRUE(h.LogContains(file + "transitions[3]: a transition needs conditions or an exit time"));
    EXPECT_TRUE(h.LogContains(file + "defaultState: no state named 'Nowhere'"));
    const std::string clip = "broken/clip.json: ";
    EXPECT_TRUE(h.LogContains(clip + "curves[0].property: unknown property 'localPosition.w'"));
    EXPECT_TRUE(h.LogContains(clip + "curves[1].keys[0]: the value must be a number"));
    EXPECT_TRUE(h.LogContains(clip + "curves[1].keys[2]: expected [time >= 0, value, ...]"));
    EXPECT_TRUE(h.LogContains(clip + "curves[2].keys: expected a list"));
    EXPECT_TRUE(h.LogContains(clip + "events[0]: an event needs a \"function\" name"));
    EXPECT_TRUE(h.LogContains(clip + "event 'OnString' at 3.000000 s lies outside the clip"));
    // Checks what is kept after the faulty entries were reported; the part below plays with
    // exactly these.
    EXPECT_EQ(c->states.size(), 3u);
    EXPECT_EQ(c->parameters.size(), 1u);
    ASSERT_EQ(c->transitions.size(), 1u);

    auto* go = GameObject::Create("broken");
    go->AddComponent<Listener>();
    auto* a = go->AddComponent<Animator>();
    a->setController(c);
    // One frame shows the start and 60 advance, a full second of play.
    h.Step(61);
    EXPECT_EQ(State(a), "Good") << "the first state stands in for the missing default";
    EXPECT_EQ(go->transform()->localPosition().x, 3.0f) << "the good key of the curve plays";
    EXPECT_EQ(Heard(), std::vector<std::string>{"string:late"}) << "the late event moved to the clip's end";
    // Uses the one transition that was kept, which leads from Good to Jump.
    a->SetBool("ok", true);
    h.Step(1);
    EXPECT_EQ(State(a), "Jump");
    // Two seconds give Jump ample time to end, and it stays because its goto has no target.
    h.Step(120);
    EXPECT_EQ(State(a), "Jump") << "a goto without a target holds";
}

}  // namespace
