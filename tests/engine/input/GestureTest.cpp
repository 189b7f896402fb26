/*
 * Checks how FingerGestures turns the fingers that Input tracks into down, drag, up and tap
 * events, with a Harness running the frames. Tests inject fingers or hand SDL touch events to
 * Input, then step; the fixture's handlers write what the recognizer sends into `events` as text,
 * so one comparison covers content and order. Input takes effect only in the next step, so results
 * are read after stepping. Other tests disable or destroy the recognizer, change handlers while an
 * event is being sent, and load a recognizer with its own settings from a JSON template.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/Harness.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/input/FingerGestures.h"
#include "engine/input/Input.h"

using namespace dw;

namespace {

// Everything the recognizer sends, as readable lines: "down 0 (100,100)", "tap (100,100) x2".
class Gestures : public ::testing::Test {
protected:
    void SetUp() override {
        recognizer = GameObject::Create("FingerGestures")->AddComponent<FingerGestures>();
        // The recognizer owns these subscriptions: they end with it.
        FingerGestures::OnFingerDown.Connect(recognizer, [this](int f, Vector2 p) { Log("down " + std::to_string(f) + " " + Pos(p)); });
        // Hold times are floats and need a tolerance, so they go into their own list instead of
        // the text line.
        FingerGestures::OnFingerUp.Connect(recognizer, [this](int f, Vector2 p, float held) {
            Log("up " + std::to_string(f) + " " + Pos(p));
            helds.push_back(held);
        });
        FingerGestures::OnFingerDragMove.Connect(recognizer, [this](int f, Vector2 p, Vector2 d) {
            Log("drag " + std::to_string(f) + " " + Pos(p));
            deltas.push_back(d);
        });
        FingerGestures::OnTap.Connect(recognizer, [this](Vector2 p, int count) { Log("tap " + Pos(p) + " x" + std::to_string(count)); });
    }

    // Rounds instead of cutting off, so a position computed as 319.9999 still reads as 320.
    static std::string Pos(Vector2 p) {
        return "(" + std::to_string(int(std::lround(p.x))) + "," + std::to_string(int(std::lround(p.y))) + ")";
    }
    void Log(const std::string& line) { events.push_back(line); }

    // Down, hold for `frames`, up.
    void Tap(Vector2 at, int frames = 3, int finger = 0) {
        // The press is processed in the first of the `frames` steps and the release one step after
        // the last, so the finger is held for exactly `frames` frames: 3 at 60 per second is 0.05
        // s.
        Input::InjectFingerDown(finger, at);
        h.Step(frames);
        Input::InjectFingerUp(finger);
        h.Step();
    }
    std::vector<std::string> Taps() const {
        std::vector<std::string> t;
        // rfind with position 0 can match only at the start of the line, which makes it a prefix
        // test.
        for (const auto& e : events)
            if (e.rfind("tap", 0) == 0) t.push_back(e);
        return t;
    }

    Harness h;
    FingerGestures* recognizer = nullptr;
    std::vector<std::string> events;
    std::vector<float> helds;
    std::vector<Vector2> deltas;
};

TEST_F(Gestures, APressAndReleaseIsDownUpAndOneTap) {
    EXPECT_EQ(FingerGestures::Instance(), recognizer);
    Input::InjectFingerDown(0, {100, 200});
    EXPECT_TRUE(events.empty()) << "injected events wait for the next frame";
    h.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"down 0 (100,200)"}));
    ASSERT_EQ(FingerGestures::Fingers().size(), 1u);
    // A copy, so the checks below read one fixed state of the finger.
    const Finger f = FingerGestures::Fingers()[0];
    EXPECT_EQ(f.index, 0);
    EXPECT_EQ(f.position, Vector2(100, 200));
    EXPECT_EQ(f.startPosition, Vector2(100, 200));
    // A touch starts at the time of the frame that processed it, not at the moment it was
    // injected.
    EXPECT_FLOAT_EQ(f.startTime, Time::unscaledTime());

    Time::setTimeScale(0);  // held time and taps run on the unscaled clock
    h.Step(9);
    Input::InjectFingerUp(0);
    h.Step();
    // The up comes before the tap it completes. Handlers of both can rely on that order.
    EXPECT_EQ(events, (std::vector<std::string>{"down 0 (100,200)", "up 0 (100,200)", "tap (100,200) x1"}));
    ASSERT_EQ(helds.size(), 1u);
    // Pressed in one frame, nine more steps, released in the tenth: 10 frames of 1/60 s, about
    // 0.167 s, although scaled time stood still.
    EXPECT_NEAR(helds[0], 10.0f / 60.0f, 1e-4);
    EXPECT_TRUE(FingerGestures::Fingers().empty());
}

// One pair of taps and the tap lines it should produce.
struct TapCase {
    const char* name;
    int gapFrames;    // from the first release to the second press
    Vector2 second;   // where the second tap lands (the first is at (300,300))
    int holdFrames;   // of the second tap
    std::vector<std::string> taps;
};

TEST_F(Gestures, QuickRepeatsNearbyCountUpAndAnythingElseStartsAgain) {
    // At 60 frames a second, a gap of 5 frames is 0.08 s and one of 30 is 0.5 s. (305,298) is
    // about 5 px from the first tap and counts as a repeat, (420,300) is 120 px away and does not.
    // A hold of 40 frames, 0.67 s, gives no tap at all, so that case lists just the first one.
    const TapCase cases[] = {
        {"double tap", 5, {305, 298}, 3, {"tap (300,300) x1", "tap (305,298) x2"}},
        {"too late", 30, {300, 300}, 3, {"tap (300,300) x1", "tap (300,300) x1"}},
        {"too far", 5, {420, 300}, 3, {"tap (300,300) x1", "tap (420,300) x1"}},
        {"held too long", 5, {300, 300}, 40, {"tap (300,300) x1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        h.Step(60);  // forget the previous case's taps
        Tap({300, 300});
        // One frame fewer than the gap, because the first step inside the next Tap is the one that
        // processes the second press.
        h.Step(c.gapFrames - 1);
        Tap(c.second, c.holdFrames);
        EXPECT_EQ(Taps(), c.taps);
    }

    events.clear();
    h.Step(60);
    // The count is not capped at a double tap: while each press follows the last tap soon enough
    // and close enough, it goes on rising.
    for (int i = 0; i < 4; ++i) {
        Tap({50, 60}, 2);
        h.Step(3);
    }
    EXPECT_EQ(Taps(), (std::vector<std::string>{"tap (50,60) x1", "tap (50,60) x2", "tap (50,60) x3", "tap (50,60) x4"}));
}

TEST_F(Gestures, DragMovesStartBeyondTheThresholdAndTheirDeltasAddUpToTheMovement) {
    Input::InjectFingerDown(0, {100, 100});
    h.Step();
    // These lie about 2, 4.5 and 1.4 px from the press, all inside the threshold.
    for (Vector2 p : {Vector2(102, 100), Vector2(104, 102), Vector2(101, 99)}) {
        Input::InjectFingerMove(0, p);
        h.Step();
    }
    EXPECT_TRUE(deltas.empty()) << "small wobbles are not drags";

    // The first point is 10 px from the press and starts the drag. From then on the threshold no
    // longer applies: the 1 px step to (131,121) is reported as well.
    for (Vector2 p : {Vector2(110, 100), Vector2(130, 120), Vector2(131, 121), Vector2(90, 80)}) {
        Input::InjectFingerMove(0, p);
        h.Step();
    }
    Input::InjectFingerUp(0);
    h.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"down 0 (100,100)", "drag 0 (110,100)", "drag 0 (130,120)",
                                                "drag 0 (131,121)", "drag 0 (90,80)", "up 0 (90,80)"}))
        << "a drag is never a tap";
    Vector2 sum;
    for (Vector2 d : deltas) sum += d;
    // The first delta is measured from the press, so the distance covered before the threshold was
    // passed is not lost: (10,0) + (20,20) + (1,1) + (-41,-41) = (-10,-20). Code that moves an
    // object by the deltas relies on this to keep it under the finger.
    EXPECT_EQ(sum, Vector2(90, 80) - Vector2(100, 100));
    EXPECT_EQ(deltas[1], Vector2(20, 20)) << "each delta is since the previous drag move";

    // Wobbling within the threshold still taps.
    events.clear();
    Input::InjectFingerDown(0, {400, 400});
    // About 4.2 px from the press. The tap is reported where the finger was lifted, not where it
    // went down.
    Input::InjectFingerMove(0, {403, 403});
    h.Step();
    Input::InjectFingerUp(0);
    h.Step();
    EXPECT_EQ(Taps(), (std::vector<std::string>{"tap (403,403) x1"}));
}

TEST_F(Gestures, FingersGetTheLowestFreeIndexAndKeepItUntilTheyLift) {
    // Device fingers as SDL reports them: ids of its own, normalised positions.
    auto touch = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        // Goes straight to Input and skips SDL's event queue, so this test needs no SDL subsystem
        // running.
        Input::HandleSdlEvent(e);
    };
    touch(SDL_FINGERDOWN, 1001, 0.25f, 0.25f);
    h.Step();
    touch(SDL_FINGERDOWN, 2002, 0.5f, 0.5f);
    h.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    ASSERT_NE(Input::GetFinger(0), nullptr);
    ASSERT_NE(Input::GetFinger(1), nullptr);
    // 0.25 * 1280 = 320 across. SDL measures y from the top, so 0.25 * 720 = 180 becomes 720 - 180
    // = 540.
    EXPECT_EQ(Input::GetFinger(0)->position, Vector2(320, 540)) << "pixels, bottom-left origin, 1280x720";
    EXPECT_EQ(Input::GetFinger(1)->position, Vector2(640, 360));

    touch(SDL_FINGERUP, 1001, 0.25f, 0.25f);
    h.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::fingers()[0].index, 1) << "the second finger keeps its index";

    // Finger 1 is still down, so the new touch gets index 0, which 1001 gave up. The index is
    // therefore no lasting name for a touch: it can stand for another finger as soon as the first
    // has lifted.
    touch(SDL_FINGERDOWN, 3003, 0.75f, 0.75f);
    h.Step();
    touch(SDL_FINGERMOTION, 2002, 0.5f, 0.25f);
    h.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    ASSERT_NE(Input::GetFinger(0), nullptr);
    ASSERT_NE(Input::GetFinger(1), nullptr);
    EXPECT_EQ(Input::GetFinger(0)->position, Vector2(960, 180)) << "the new finger takes the free index 0";
    // Moving changes the position only; the start stays where the finger went down.
    EXPECT_EQ(Input::GetFinger(1)->startPosition, Vector2(640, 360));
    EXPECT_EQ(Input::GetFinger(1)->position, Vector2(640, 540));

    // Both lift in one frame and their ups come in the order they arrived, index 1 before index 0.
    touch(SDL_FINGERUP, 2002, 0.5f, 0.25f);
    touch(SDL_FINGERUP, 3003, 0.75f, 0.75f);
    h.Step();
    // 3003 never moved and is the last to lift, yet no tap follows, because it shared the screen
    // with 2002.
    EXPECT_EQ(events, (std::vector<std::string>{"down 0 (320,540)", "down 1 (640,360)", "up 0 (320,540)",
                                                "down 0 (960,180)", "drag 1 (640,540)", "up 1 (640,540)",
                                                "up 0 (960,180)"}))
        << "no taps while another finger is down";
}

TEST_F(Gestures, ADisabledRecognizerSendsNothingAndTouchesFromThenStaySilent) {
    recognizer->setEnabled(false);
    Tap({10, 10});
    // This finger goes down while the recognizer is off and stays down until after it is on again.
    Input::InjectFingerDown(0, {10, 10});
    h.Step();
    Input::InjectFingerMove(0, {200, 10});
    h.Step();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(FingerGestures::Fingers().size(), 1u) << "the finger list still tells what is down";

    recognizer->setEnabled(true);
    // Another 100 px of movement and a release, all silent: handlers get no drag or up for a
    // finger whose down they were never told about.
    Input::InjectFingerMove(0, {300, 10});
    h.Step();
    Input::InjectFingerUp(0);
    h.Step();
    EXPECT_TRUE(events.empty()) << "a touch that began while disabled stays silent";

    Tap({20, 20});
    // Down, up and tap.
    EXPECT_EQ(events.size(), 3u) << "enabled again";

    events.clear();
    Destroy(recognizer->gameObject());
    // Destroy takes effect during a frame, so Instance() is checked after a step.
    h.Step();
    EXPECT_EQ(FingerGestures::Instance(), nullptr);
    Tap({20, 20});
    EXPECT_TRUE(events.empty()) << "no recognizer, no gestures";
}

TEST_F(Gestures, HandlersMayUnsubscribeAndSubscribeWhileTheEventIsSent) {
    std::vector<std::string> calls;
    // Declared ahead of the handlers because the first one captures both, its own connection
    // included, and they are assigned only when Connect returns.
    Connection first, second;
    // Removes itself while it is running and removes the second handler before its turn, then adds
    // a third. The removals count at once, while the added handler hears nothing of the event
    // being sent.
    first = FingerGestures::OnFingerDown.Connect(recognizer, [&](int, Vector2) {
        calls.push_back("first");
        first.Disconnect();
        second.Disconnect();
        FingerGestures::OnFingerDown.Connect(recognizer, [&](int, Vector2) { calls.push_back("late"); });
    });
    second = FingerGestures::OnFingerDown.Connect(recognizer, [&](int, Vector2) { calls.push_back("second"); });
    Tap({1, 1});
    EXPECT_EQ(calls, (std::vector<std::string>{"first"})) << "removed handlers stop at once, new ones wait";
    Tap({1, 1});
    // The second tap reaches "late" once: the first handler is gone, so it adds no further copies.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));

    // A handler that switches the recognizer off stops the rest of the frame's gestures.
    GameObject* owner = GameObject::Create("switcher");
    // The fixture's own up handler was connected earlier and still logs the up; the tap that would
    // follow in the same frame is not sent.
    FingerGestures::OnFingerUp.Connect(owner, [&](int, Vector2, float) { recognizer->setEnabled(false); });
    events.clear();
    Tap({1, 1});
    EXPECT_EQ(events, (std::vector<std::string>{"down 0 (1,1)", "up 0 (1,1)"}));
}

TEST_F(Gestures, ASubscriberDestroyedWithoutUnsubscribingIsNotCalled) {
    // Connects with itself as owner and has no code to disconnect. Only the owner's destruction
    // ends the subscription.
    struct TapCounter : Component {
        int taps = 0;
        void OnEnable() override { FingerGestures::OnTap.Connect(this, [this](Vector2, int) { ++taps; }); }
    };
    auto* counter = GameObject::Create("counter")->AddComponent<TapCounter>();
    Tap({5, 5});
    EXPECT_EQ(counter->taps, 1);
    Destroy(counter->gameObject());
    // The half second also puts the next tap too late to count as a repeat, so it reads x1.
    h.StepSeconds(0.5f);  // freed at the end of the first of these frames; its handler reads `this`
    events.clear();
    Tap({5, 5});
    EXPECT_EQ(events, (std::vector<std::string>{"down 0 (5,5)", "up 0 (5,5)", "tap (5,5) x1"}));
    EXPECT_EQ(FingerGestures::OnTap.count(), 1) << "only the recognizer's own subscription is left";
}

TEST(GestureContent, ATemplateCanPlaceTheRecognizerWithItsSettings) {
    Harness h;
    // The file goes under the harness's data folder, and that folder becomes the search root, so
    // the name "Prefabs/Gestures" finds Prefabs/Gestures.json.
    const std::string root = h.dataDir() + "/res";
    std::filesystem::create_directories(root + "/Prefabs");
    // The stream is a temporary: it closes and flushes at the end of this statement, before Load
    // reads the file.
    std::ofstream(root + "/Prefabs/Gestures.json") << R"({"$type": "template", "object": {"name": "Gestures",
        "components": [{"type": "FingerGestures", "dragThreshold": 40, "tapMaxDuration": 1.0}]}})";
    Resources::SetSearchRoots({root});
    auto t = Resources::Load<Template>("Prefabs/Gestures");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(FingerGestures::Instance(), nullptr) << "a template's recognizer is not the scene's";

    // Instantiating puts a copy into the scene, and only that copy becomes the active recognizer.
    Instantiate(t->root());
    ASSERT_NE(FingerGestures::Instance(), nullptr);
    EXPECT_EQ(FingerGestures::Instance()->dragThreshold, 40.0f);
    int drags = 0, taps = 0;
    Subscription dragSub = FingerGestures::OnFingerDragMove.Subscribe([&](int, Vector2, Vector2) { ++drags; });
    Subscription tapSub = FingerGestures::OnTap.Subscribe([&](Vector2, int) { ++taps; });
    Input::InjectFingerDown(0, {100, 100});
    h.Step();
    // With the default settings a 10 px move already drags and a 40 frame hold is no tap, as the
    // tests above show. Here 30 px and about 45 frames pass as a tap, so both values from the JSON
    // are in use.
    Input::InjectFingerMove(0, {130, 100});
    h.Step(45);
    Input::InjectFingerUp(0);
    h.Step();
    EXPECT_EQ(drags, 0) << "30 px is within this recognizer's threshold";
    EXPECT_EQ(taps, 1) << "and 0.75 s is within its tap time";
    // The search roots are static, so they are cleared here and not left pointing at this test's
    // folder.
    Resources::SetSearchRoots({});
}

}  // namespace
