// The session recorder: what it writes, and that playing what it wrote gives
// the same input on the same frames, for scripted and for device input.
#include <gtest/gtest.h>

#include <SDL_events.h>

#include "E2ERun.h"
#include "engine/app/Harness.h"
#include "engine/app/ScriptRunner.h"
#include "engine/app/SessionRecorder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"

using namespace dw;

namespace {

// Like the recorded input itself, this is compared field by field and exactly, floats included: a
// replay has to give the same numbers, not merely close ones.
struct Heard {
    long frame;
    InputEvent::Kind kind;
    int finger;
    Vector2 position;
    SDL_Keycode key;
    bool operator==(const Heard&) const = default;
};

// Lets gtest print readable events when two lists differ. It has to be in the same namespace as
// Heard to be found.
std::ostream& operator<<(std::ostream& os, const Heard& h) {
    return os << "{frame " << h.frame << ", " << ToString(h.kind) << ", finger " << h.finger << ", " << h.position.x << ", "
              << h.position.y << ", key " << h.key << "}";
}

// A headless engine that hears every input event; records to `record` when given.
struct Session {
    // The recording path goes in with the engine's options, so recording is already on when the
    // constructor returns. Options is static because it runs before any member has been built.
    explicit Session(const std::string& record = {}) : h(Options(record)) {
        listener = Input::OnEvent.Subscribe([this](const InputEvent& e) { heard.push_back({e.frame, e.kind, e.finger, e.position, e.key}); });
    }
    static EngineOptions Options(const std::string& record) {
        EngineOptions o;
        o.record = record;
        return o;
    }
    void Play(const std::string& text) {
        std::string error;
        auto script = Script::Parse(text, &error);
        ASSERT_TRUE(script) << error;
        ScriptRunner::Start(std::move(*script), "test.txt");
    }
    // Returns the current frame even when 5000 frames pass without a quit, so callers compare the
    // result with an expected frame instead of testing for zero.
    long StepToQuit() {
        h.StepUntil([] { return Platform::QuitRequested(); }, 5000);
        return Time::frameCount();
    }
    Harness h;
    std::vector<Heard> heard;
    Subscription listener;
};

TEST(SessionRecorder, WritesWaitsInWholeFramesAndEndsWithQuit) {
    e2e::TempDir dir;
    const std::string file = dir / "session.txt";
    {
        Session s(file);
        EXPECT_TRUE(SessionRecorder::IsRecording());
        s.Play("wait 0.1\ntap 10 20.5\nkey back\ndown 3 1 2\nwait 1\nquit");
        // The wait of 6 frames puts the press on frame 7 and the lift on frame 8. The key and
        // finger 3 follow on that same frame, and 60 more frames lead to 68.
        EXPECT_EQ(s.StepToQuit(), 68);
    }
    EXPECT_FALSE(SessionRecorder::IsRecording());
    // Read after the session is gone, when the file is complete. The tap appears as the two events
    // it caused, with one frame, 0.016667 s, between them. Steps of one frame have no wait between
    // them, and finger 3, which was never lifted, gets no `up`.
    EXPECT_EQ(e2e::ReadFile(file),
              "# digworks session, replay with --script\n"
              "wait 0.100000\n"
              "down 0 10 20.5\n"
              "wait 0.016667\n"
              "up 0\n"
              "key back\n"
              "down 3 1 2\n"
              "wait 1.000000\n"
              "quit\n");
}

TEST(SessionRecorder, AReplayOfAScriptedSessionHearsTheSameInputOnTheSameFrames) {
    e2e::TempDir dir;
    const std::string file = dir / "session.txt";
    std::vector<Heard> original;
    long quitFrame = 0;
    {
        Session s(file);
        auto* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>()->orthographicSize = 3.3f;  // an awkward scale: positions with fractions
        for (auto [name, x, y] : {std::tuple{"A", -1.37f, 0.21f}, std::tuple{"B", 2.5f, -1.9f}}) {
            auto* go = GameObject::Create(name);
            go->transform()->setPosition({x, y, 0});
            go->AddComponent<BoxCollider2D>();
        }
        // Mixes object commands, whose pixels come out of the camera's scale, with fractional
        // coordinates written by hand. The waits are not whole frames either: 0.77 s is 46.2
        // frames and is played as 46.
        s.Play("wait 0.3\n"
               "tap-object A\n"
               "drag-object A B 0.4\n"
               "down 1 100.25 700.125\n"
               "down-object 2 B\n"
               "move 1 0.1 719.9\n"
               "wait 0.77\n"
               "up 2\nup 1\n"
               "key Space\nkey back\n"
               "wait 0.01\n"
               "quit\n");
        quitFrame = s.StepToQuit();
        original = s.heard;
    }
    // Guards against comparing two nearly empty lists. The drag alone gives a press, 24 moves and
    // a lift.
    ASSERT_GT(original.size(), 30u);

    // This engine has no camera and no boxes. The replay still works because the recording holds
    // plain finger positions instead of object names.
    Session replay;
    ASSERT_TRUE(ScriptRunner::StartFile(file)) << ScriptRunner::failure();
    EXPECT_EQ(replay.StepToQuit(), quitFrame);
    EXPECT_EQ(replay.heard, original);
    EXPECT_EQ(Engine::ExitCode(), 0);
}

// Builds the event as SDL would deliver it, with positions as fractions of the screen, so the
// engine's own conversion to pixels is part of what is recorded.
SDL_Event Touch(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;  // 0..1 of the screen
    e.tfinger.y = y;
    return e;
}

TEST(SessionRecorder, DeviceInputIsRecordedAndReplaysToTheSameEvents) {
    e2e::TempDir dir;
    const std::string file = dir / "session.txt";
    std::vector<Heard> original;
    long quitFrame = 0;
    {
        Session s(file);
        s.h.Step(5);
        // Handed in between frames 5 and 6, so it is heard on frame 6.
        Input::HandleSdlEvent(Touch(SDL_FINGERDOWN, 7, 0.3137f, 0.9021f));
        s.h.Step(1);
        Input::HandleSdlEvent(Touch(SDL_FINGERDOWN, 8, 0.01f, 0.02f));
        // Finger 7 moves on the same frame on which finger 8 goes down, so the recording must keep
        // the order of events within a frame.
        Input::HandleSdlEvent(Touch(SDL_FINGERMOTION, 7, 0.5f, 0.0001f));
        s.h.Step(9);
        Input::HandleSdlEvent(Touch(SDL_FINGERUP, 7, 0.5f, 0.0001f));
        Input::HandleSdlEvent(Touch(SDL_FINGERUP, 8, 0.01f, 0.02f));
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_ESCAPE;
        key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        Input::HandleSdlEvent(key);
        s.h.Step(4);
        original = s.heard;
        // Nothing asked to quit here: the session simply ends after 5 + 1 + 9 + 4 = 19 frames. The
        // replay must quit on that frame, so the recording also has to cover the idle frames after
        // the last event.
        quitFrame = Time::frameCount();
    }
    ASSERT_EQ(original.size(), 6u);
    EXPECT_EQ(original[0].frame, 6);

    Session replay;
    ASSERT_TRUE(ScriptRunner::StartFile(file)) << ScriptRunner::failure();
    EXPECT_EQ(replay.StepToQuit(), quitFrame);
    EXPECT_EQ(replay.heard, original);
}

TEST(SessionRecorder, AFileThatCannotBeWrittenIsReportedAndTheRunGoesOn) {
    // The folder does not exist, so the file cannot be opened. Unlike a script that cannot be
    // read, this must not request a quit: the engine starts, logs the problem and keeps stepping.
    Session s("/nonexistent/folder/session.txt");
    EXPECT_FALSE(SessionRecorder::IsRecording());
    EXPECT_TRUE(s.h.LogContains("record: cannot write /nonexistent/folder/session.txt"));
    s.h.Step(2);
    EXPECT_FALSE(Platform::QuitRequested());
}

}  // namespace
