/*
 * Checks which animation events reach components, in what order and in which frame. The tests put
 * recording components next to an animator, step the harness and compare the shared list of heard
 * calls. A frame sends the events after the old playhead up to and including the new one, while an
 * event at 0 fires as its state starts. Some components act back on the animator or its object
 * from inside a callback, which tests that the rest of that frame's events are dropped. Those
 * components are added after the listener, so the listener records the event before they act on
 * it.
 */
#include "AnimFixture.h"
#include "engine/core/ComponentRegistry.h"

using namespace dw;
using animtest::AnimTest;
using animtest::Echo;
using animtest::Heard;
using animtest::Listener;

namespace {

using Calls = std::vector<std::string>;

// Switches its animator off when it hears an int event.
class StopOnInt : public Component {
public:
    // Runs while the animator is still sending the events of the current frame.
    void OnInt(int) { GetComponent<Animator>()->setEnabled(false); }
    template <class S> static void Reflect(S& s) { s.Method("OnInt", &StopOnInt::OnInt); }
};

// Destroys its own object when it hears a string event.
class Vanish : public Component {
public:
    // Removes the object at once, with the animator that is making this call on it.
    void OnString(const std::string&) { DestroyImmediate(gameObject()); }
    template <class S> static void Reflect(S& s) { s.Method("OnString", &Vanish::OnString); }
};

// Cuts the talk short when it hears an int event.
class Interrupt : public Component {
public:
    // Changes state in the middle of a frame's events, so events of the old state may still be
    // waiting.
    void OnInt(int) { GetComponent<Animator>()->Play("Shout"); }
    template <class S> static void Reflect(S& s) { s.Method("OnInt", &Interrupt::OnInt); }
};

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class AnimatorEvents : public AnimTest {};

// The talk clip loops every second: none at 0, hello at 0.25, 2.5 at 0.5, 7 at 0.75, end at 1.
TEST_F(AnimatorEvents, CallEveryComponentWithTheMethodByNameAndArgument) {
    Animator* a = MakeAnimated("talker", "Animations/events/talker");
    a->gameObject()->AddComponent<Listener>();
    a->gameObject()->AddComponent<Echo>();

    h.Step(1);
    EXPECT_EQ(Heard(), Calls{"none"}) << "an event at 0 fires as the state starts";
    h.Step(60);  // one second in: the end event, then the start of the next loop
    // Receivers of the same event are called in the order they were added, so the listener comes
    // before the echo. The outer parentheses keep the macro from splitting the braced list at its
    // commas.
    EXPECT_EQ(Heard(), (Calls{"none", "string:hello", "echo:hello", "float:2.500000", "int:7", "end", "none"}));
    Heard().clear();
    // Covers the time after 1 s up to 2 s. The "none" at 1 s was already sent by the previous
    // step, so this list starts with hello.
    h.Step(60);
    EXPECT_EQ(Heard(), (Calls{"string:hello", "echo:hello", "float:2.500000", "int:7", "end", "none"}))
        << "each loop passes every event once";
    EXPECT_EQ(h.CountLog("'Nobody'"), 1) << "an event nobody takes warns once, not every loop";
    EXPECT_NEAR(Normalized(a), 2.0f, 1e-4);
}

TEST_F(AnimatorEvents, FireOncePerPassWhenOneFrameSpansALoopWrap) {
    Animator* a = MakeAnimated("talker", "Animations/events/talker");
    a->gameObject()->AddComponent<Listener>();
    a->speed = 66;  // 1.1 s of clip per 1/60 s frame

    // Even at this speed the first frame only shows time 0, so only the event at 0 is heard.
    h.Step(1);
    EXPECT_EQ(Heard(), Calls{"none"});
    h.Step(1);  // (0, 1.1]
    EXPECT_EQ(Heard(), (Calls{"none", "string:hello", "float:2.500000", "int:7", "end", "none"}));
    Heard().clear();
    // In running time the events fall at 1.25, 1.5, 1.75 and 2 s, where the end of one loop and
    // the start of the next meet.
    h.Step(1);  // (1.1, 2.2]
    EXPECT_EQ(Heard(), (Calls{"string:hello", "float:2.500000", "int:7", "end", "none"}));
}

TEST_F(AnimatorEvents, EndEventFiresBeforeTheStateMovesOn) {
    Animator* a = MakeAnimated("talker", "Animations/events/talker");
    a->gameObject()->AddComponent<Listener>();
    h.Step(1);
    // Called between frames, so the shout's event at 0 waits for the next step.
    a->Play("Shout");
    h.Step(1);
    EXPECT_EQ(Heard(), (Calls{"none", "string:shout start"}));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Shout"));
    // Thirty frames reach 0.5 s exactly. That one frame sends the shout's end event, changes state
    // and then sends the event at 0 of the talk.
    h.Step(30);  // the half-second shout ends and goes back to talking
    EXPECT_EQ(Heard(), (Calls{"none", "string:shout start", "string:shout end", "none"}));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Talk"));
}

TEST_F(AnimatorEvents, DisabledAnimatorSendsNothingAndResumesWhereItWas) {
    Animator* a = MakeAnimated("talker", "Animations/events/talker");
    a->gameObject()->AddComponent<Listener>();
    // The first frame shows 0 and nine advance, leaving the playhead at 0.15 s.
    h.Step(10);
    const float before = Normalized(a);
    a->setEnabled(false);
    h.Step(120);
    EXPECT_EQ(Heard(), Calls{"none"});
    EXPECT_EQ(Normalized(a), before);
    a->setEnabled(true);
    // Resuming does not spend a frame on showing the start again: 9 + 5 frames make 14/60 s, just
    // short of 0.25 s.
    h.Step(5);
    EXPECT_EQ(Heard(), Calls{"none"}) << "hello is due at 0.25 s, 15 frames of play in";
    h.Step(1);
    EXPECT_EQ(Heard(), (Calls{"none", "string:hello"}));
}

TEST_F(AnimatorEvents, SwitchingTheAnimatorOffInAnEventStopsTheRestOfTheFrame) {
    Animator* a = MakeAnimated("talker", "Animations/events/talker");
    a->gameObject()->AddComponent<Listener>();
    a->gameObject()->AddComponent<StopOnInt>();
    a->speed = 66;
    // The second frame spans 1.1 s of clip and would go on to "end" and "none" if the animator
    // were still enabled.
    h.Step(2);
    EXPECT_EQ(Heard(), (Calls{"none", "string:hello", "float:2.500000", "int:7"}));
    EXPECT_FALSE(a->enabled());
}

TEST_F(AnimatorEvents, PlayFromAnEventSwitchesAtOnce) {
    Animator* a = MakeAnimated("talker", "Animations/events/talker");
    a->gameObject()->AddComponent<Listener>();
    a->gameObject()->AddComponent<Interrupt>();
    a->speed = 66;
    h.Step(2);
    EXPECT_EQ(Heard(), (Calls{"none", "string:hello", "float:2.500000", "int:7", "string:shout start"}))
        << "the rest of the talk is dropped and the shout starts in the same frame";
    EXPECT_EQ(State(a), "Shout");
}

TEST_F(AnimatorEvents, DestroyingTheObjectInAnEventIsSafe) {
    Animator* a = MakeAnimated("talker", "Animations/events/talker");
    a->gameObject()->AddComponent<Listener>();
    a->gameObject()->AddComponent<Vanish>();
    // The handle reads as false once its object is destroyed, so it can be tested where the raw
    // pointer could not be used.
    Ref<GameObject> go(a->gameObject());
    // Hello is sent in the 16th frame, so four more frames run with the object already gone.
    h.Step(20);
    EXPECT_FALSE(go);
    EXPECT_EQ(Heard(), (Calls{"none", "string:hello"}));
    h.Step(60);
}

}  // namespace

DW_REGISTER_COMPONENT_NAMED(StopOnInt, "AnimTestStopOnInt")
DW_REGISTER_COMPONENT_NAMED(Vanish, "AnimTestVanish")
DW_REGISTER_COMPONENT_NAMED(Interrupt, "AnimTestInterrupt")
