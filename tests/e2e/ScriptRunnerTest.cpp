// The script runner inside a headless engine: which events each command
// injects on which frame, where objects are aimed at, and how a step that
// cannot be done ends the run.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "E2ERun.h"
#include "engine/app/Harness.h"
#include "engine/app/ScriptRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Platform.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/app/Harness.h"
#include "engine/app/ScriptRunner.h"
#include "engine/core/Paths.h"
#include "engine/core/Platform.h"
#include "engine/core/Trace.h"
#include <nlohmann/json.hpp>
#include <sstream>
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

using namespace dw;
using Kind = InputEvent::Kind;

namespace {

// One event as the input module processed it; positions bottom-left, as the module keeps them.
struct Seen {
    long frame;
    Kind kind;
    int finger;
    Vector2 position;
};

// The size check is an ASSERT, which returns from this helper when the counts differ, so the loop
// never indexes past the end of `seen`. It does not stop the calling test. Positions are compared
// with a small tolerance because many of them come from projecting world coordinates to pixels.
void ExpectEvents(const std::vector<Seen>& seen, const std::vector<Seen>& expected) {
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("event " + std::to_string(i));
        EXPECT_EQ(seen[i].frame, expected[i].frame);
        EXPECT_EQ(seen[i].kind, expected[i].kind);
        EXPECT_EQ(seen[i].finger, expected[i].finger);
        EXPECT_NEAR(seen[i].position.x, expected[i].position.x, 1e-3);
        EXPECT_NEAR(seen[i].position.y, expected[i].position.y, 1e-3);
    }
}

// A headless engine (1280x720) that hears every input event.
class Scripted {
public:
    // The callback captures `this`, so a Scripted must stay where it was built. It subscribes in
    // the body, after the engine member exists, and `listener_` is declared last so that it is
    // destroyed first, before the vector it writes to and the engine.
    Scripted() {
        listener_ = Input::OnEvent.Subscribe([this](const InputEvent& e) {
            seen.push_back({e.frame, e.kind, e.finger, e.position});
        });
    }
    void Play(const std::string& text) {
        std::string error;
        auto script = Script::Parse(text, &error);
        ASSERT_TRUE(script) << error;
        ScriptRunner::Start(std::move(*script), "test.txt");
    }
    // Steps until the run quits; returns the frame it quit on (0 when it never did).
    long StepToQuit(int maxFrames = 3000) {
        // Zero can stand for "never quit" because a script plays its first step on frame 1, so a
        // real quit frame is at least 1.
        if (!h.StepUntil([] { return Platform::QuitRequested(); }, maxFrames)) return 0;
        return Time::frameCount();
    }
    Harness h;
    std::vector<Seen> seen;

private:
    Subscription listener_;
};

// A camera at the origin showing 10 units of height: 72 px per unit, the origin at 640, 360.
void AddCamera() {
    auto* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->setPosition({0, 0, -10});
    go->AddComponent<Camera>()->orthographicSize = 5;
}

// The collider keeps its default size, so a test names only the point that is to be aimed at. With
// the camera above, a box at {-2, 0} has its centre at 640 - 2 * 72 = 496 px.
GameObject* AddBox(const std::string& name, Vector2 at) {
    auto* go = GameObject::Create(name);
    go->transform()->setPosition({at.x, at.y, 0});
    go->AddComponent<BoxCollider2D>();
    return go;
}

TEST(ScriptRunner, FingerCommandsLandOnTheirFramesInInputCoordinates) {
    Scripted r;
    r.Play("tap 100 200\n"
           "down 1 10 20\n"
           "move 1 30 40\n"
           "wait 0.05\n"
           "up 1\n"
           "quit\n");
    // The tap's up and the steps after it share frame 2; the wait of three frames ends on frame 5.
    EXPECT_EQ(r.StepToQuit(), 5);
    // Scripts give y from the top and the module keeps it from the bottom, so 200 becomes 720 -
    // 200 = 520, 10 becomes 700 and 40 becomes 680. An `up` names no position, so it is expected
    // at the finger's last one, here 30, 680.
    ExpectEvents(r.seen, {{1, Kind::FingerDown, 0, {100, 520}},
                          {2, Kind::FingerUp, 0, {100, 520}},
                          {2, Kind::FingerDown, 1, {10, 700}},
                          {2, Kind::FingerMove, 1, {30, 680}},
                          {5, Kind::FingerUp, 1, {30, 680}}});
    EXPECT_EQ(Engine::ExitCode(), 0);
    EXPECT_FALSE(ScriptRunner::IsRunning());
    EXPECT_TRUE(ScriptRunner::failure().empty());
}

TEST(ScriptRunner, WaitsCountWholeFrames) {
    // Seconds are rounded to the nearest frame at 60 per second, and the script starts on frame 1.
    // So 0.008 s is 0.48 frames and adds none, 0.026 s is 1.56 frames and puts the press on frame
    // 1 + 2 = 3, and two waits of 1 s add up to 120 frames.
    const std::pair<std::string, long> cases[] = {
        {"wait 0", 1}, {"wait 0.008", 1}, {"wait 0.026", 3}, {"wait 0.5", 31}, {"wait 1", 61}, {"wait 1\nwait 1", 121},
    };
    for (const auto& [waits, downFrame] : cases) {
        SCOPED_TRACE(waits);
        Scripted r;
        r.Play(waits + "\ntap 1 1\nquit");
        // A tap presses on one frame and lifts on the next, and the quit runs on the frame of the
        // lift, hence one more than `downFrame`.
        EXPECT_EQ(r.StepToQuit(), downFrame + 1);
        ASSERT_FALSE(r.seen.empty());
        EXPECT_EQ(r.seen[0].frame, downFrame);
    }
}

TEST(ScriptRunner, ObjectCommandsAimAtCollidersElseRenderers) {
    Scripted r;
    AddCamera();
    AddBox("A", {-2, 0});  // 496, 360
    auto* b = GameObject::Create("B");
    b->transform()->setPosition({3, 1, 0});  // 856, 288 from the top
    b->AddComponent<CircleCollider2D>();
    auto* shelf = GameObject::Create("Shelf");
    auto* pic = GameObject::Create("Pic");
    // Pic gets a parent so that it can be addressed by the path "Shelf/Pic". Its position is set
    // after the parenting, so the values that follow are the ones that hold.
    pic->transform()->SetParent(shelf->transform(), false);
    pic->transform()->setPosition({1, -2, 0});  // 712, 504 from the top
    std::vector<uint8_t> pixels(100 * 50 * 4, 255);
    // Pic has no collider, so the aim has to come from its renderer. The pivot is the middle of
    // the sprite, which puts the drawn centre exactly on the object's position.
    pic->AddComponent<SpriteRenderer>()->setSprite(
        Sprite::Create(Texture::FromRGBA(100, 50, pixels.data()), {0, 0, 100, 50}, {0.5f, 0.5f}, 100));

    // "@CircleCollider2D" picks an object by component type instead of by name, and B is the only
    // one here that has it. Finger 2 is lifted before the drag begins, and the drag itself uses
    // finger 0, as a tap does.
    r.Play("tap-object A\n"
           "down-object 2 @CircleCollider2D\n"
           "up 2\n"
           "drag-object A B 0.05\n"
           "tap-object Shelf/Pic\n"
           "quit\n");
    EXPECT_EQ(r.StepToQuit(), 7);
    const Vector2 a{496, 360}, bPos{856, 432}, p{712, 216};
    // A drag of 0.05 s is three frames, so it moves in three equal parts. From A to B is 360, 72
    // px, which gives steps of 120, 24: 616, 384, then 736, 408, then B itself. The press comes on
    // the frame before the first move and the lift on the frame after the last, and the next tap
    // starts on that same frame.
    ExpectEvents(r.seen, {{1, Kind::FingerDown, 0, a},
                          {2, Kind::FingerUp, 0, a},
                          {2, Kind::FingerDown, 2, bPos},
                          {2, Kind::FingerUp, 2, bPos},
                          {2, Kind::FingerDown, 0, a},
                          {3, Kind::FingerMove, 0, {616, 384}},
                          {4, Kind::FingerMove, 0, {736, 408}},
                          {5, Kind::FingerMove, 0, bPos},
                          {6, Kind::FingerUp, 0, bPos},
                          {6, Kind::FingerDown, 0, p},
                          {7, Kind::FingerUp, 0, p}});
    EXPECT_TRUE(ScriptRunner::failure().empty()) << ScriptRunner::failure();
}

TEST(ScriptRunner, AimsWhereAMovedObjectIsNow) {
    Scripted r;
    AddCamera();
    auto* box = AddBox("Box", {-2, 0});
    // These frames run with the box at its old place, so anything physics keeps about the collider
    // is from before the move below.
    r.h.Step(3);
    box->transform()->setPosition({1, 1, 0});  // 712, 288 from the top; physics has not stepped since
    r.Play("tap-object Box\nquit");
    r.StepToQuit();
    ASSERT_FALSE(r.seen.empty());
    // The new place is 640 + 72 = 712 across and 360 + 72 = 432 up. An aim taken from the old
    // place would give 496, 360.
    EXPECT_NEAR(r.seen[0].position.x, 712, 1e-3);
    EXPECT_NEAR(r.seen[0].position.y, 432, 1e-3);
}

TEST(ScriptRunner, ObjectsUnderAUIRootArePlacedByTheRoot) {
    Scripted r;
    AddCamera();  // not the one that places the UI
    auto* root = GameObject::Create("UI Root");
    root->AddComponent<UIRoot>();  // 1280 x 720 virtual pixels fill the screen, origin at the centre
    auto* ok = GameObject::Create("OK");
    ok->transform()->SetParent(root->transform(), false);
    ok->transform()->setLocalPosition({100, 50, 0});
    // The collider is centred on the object, so the aim is the object's own place: 640 + 100 = 740
    // and 360 + 50 = 410, at one virtual pixel per screen pixel.
    ok->AddComponent<BoxCollider2D>()->setSize({80, 40});
    auto* label = GameObject::Create("Label");
    label->transform()->SetParent(root->transform(), false);
    label->transform()->setLocalPosition({-200, -100, 0});
    auto* widget = label->AddComponent<UIWidget>();
    widget->width = 50;
    widget->height = 20;
    // The pivot is a corner, so the object's position is not the point to aim at. Half the size is
    // added: -200 + 25 = -175 and -100 + 10 = -90, which lands at 465, 270 on the screen.
    widget->pivot = UIPivot::BottomLeft;  // its middle is at -175, -90

    r.Play("tap-object \"UI Root/OK\"\ntap-object Label\nquit");
    EXPECT_EQ(r.StepToQuit(), 3) << ScriptRunner::failure();
    ExpectEvents(r.seen, {{1, Kind::FingerDown, 0, {740, 410}},
                          {2, Kind::FingerUp, 0, {740, 410}},
                          {2, Kind::FingerDown, 0, {465, 270}},
                          {3, Kind::FingerUp, 0, {465, 270}}});
}

// One script that must fail. `message` is compared as a prefix, so a case may stop before the
// variable tail of a long message. `camera` has a default and comes last, so only the case that
// needs a scene with no camera spells it out.
struct FailureCase {
    std::string script;
    std::string message;  // after "script test.txt "
    long frame;           // the frame the run ends on
    bool camera = true;
};

TEST(ScriptRunner, AStepThatCannotBeDoneEndsTheRunWithCode3) {
    // Timeouts count frames from frame 1: 0.5 s ends on frame 31 and 0.1 s on frame 7. A timeout
    // of 0 still fails only on frame 2, because a scene wait is not decided on the frame it
    // starts. The screen's upper bounds are exclusive, so x = 1280 and y = 720 are both outside.
    // Far sits 100 units out, at 640 + 100 * 72 = 7840 px.
    const FailureCase cases[] = {
        {"wait 0.1\ntap-object Nobody", "line 2 (tap-object Nobody): no active object named 'Nobody'", 7},
        {"tap-object Hidden", "line 1 (tap-object Hidden): no active object named 'Hidden' (there is an inactive one)", 1},
        {"tap-object @Nope", "line 1 (tap-object @Nope): no component type named 'Nope'", 1},
        {"tap-object @CircleCollider2D", "line 1 (tap-object @CircleCollider2D): no active object has a CircleCollider2D component", 1},
        {"tap-object Far", "line 1 (tap-object Far): 'Far' is off screen (its centre is at 7840, 360 px on a 1280x720 screen)", 1},
        {"tap-object Bare", "line 1 (tap-object Bare): 'Bare' has no enabled 2D collider, renderer or widget to aim at", 1},
        {"tap-object Near", "line 1 (tap-object Near): no camera draws 'Near' (layer 0)", 1, false},
        {"drag-object Near Far", "line 1 (drag-object Near Far): 'Far' is off screen", 1},
        {"down-object 1 Nobody", "line 1 (down-object 1 Nobody): no active object named 'Nobody'", 1},
        {"tap 1280 10", "line 1 (tap 1280 10): 1280, 10 is off screen", 1},
        {"down 0 5 -0.5", "line 1 (down 0 5 -0.5): 5, -0.5 is off screen", 1},
        {"down 1 5 5\nmove 1 5 720", "line 2 (move 1 5 720): 5, 720 is off screen", 1},
        {"move 3 1 1", "line 1 (move 3 1 1): finger 3 is not down", 1},
        {"down 4 1 1\nup 4\nup 4", "line 3 (up 4): finger 4 is not down", 1},
        {"down 0 1 1\ntap 2 2", "line 2 (tap 2 2): finger 0 is already down", 1},
        {"wait-scene nowhere 0.5",
         "line 1 (wait-scene nowhere 0.5): scene 'nowhere' was not loaded within 0.5 s (the active scene is 'Untitled'; "
         "no scene of that name is known)",
         31},
        {"wait-scene nowhere 0", "line 1 (wait-scene nowhere 0): scene 'nowhere' was not loaded within 0 s", 2},
        {"wait-object Far 0.5", "line 1 (wait-object Far 0.5): 'Far' was not on screen within 0.5 s ('Far' is off screen", 31},
        {"wait-object Nobody 0.1", "line 1 (wait-object Nobody 0.1): 'Nobody' was not on screen within 0.1 s (no active object named", 7},
        {"probe Nobody", "line 1 (probe Nobody): no active object named 'Nobody'", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // Each case gets its own engine, so objects, fingers held down and the exit code of one
        // case do not reach the next.
        Scripted r;
        if (c.camera) AddCamera();
        AddBox("Near", {0, 0});
        AddBox("Far", {100, 0});
        AddBox("Hidden", {0, 0})->SetActive(false);
        GameObject::Create("Bare");
        // The added tap is a marker: no case uses 7, 9 itself, so an event there can only mean
        // that the script went on after its failing step.
        r.Play(c.script + "\ntap 7 9\nquit");
        // The limit of 60 frames lies above the latest expected end, frame 31, so a script that
        // does not fail shows up as 0 or as a different frame.
        EXPECT_EQ(r.StepToQuit(60), c.frame);
        EXPECT_EQ(Engine::ExitCode(), 3);
        EXPECT_FALSE(ScriptRunner::IsRunning());
        const std::string& failure = ScriptRunner::failure();
        // `rfind` with position 0 can match only at the start of the string, so this is a prefix
        // test. On a mismatch the full message is printed.
        EXPECT_EQ(failure.rfind("script test.txt " + c.message, 0), 0u) << failure;
        // The whole message must be in the log exactly once, so reporting it again on later frames
        // would fail here.
        EXPECT_EQ(r.h.CountLog(failure), 1);
        // Runs on past the failure to give a leftover step the chance to play. The marker tap
        // would arrive at y = 720 - 9 = 711.
        r.h.Step(3);
        for (const auto& e : r.seen) EXPECT_NE(e.position, Vector2(7, 711)) << "a step after the failure was played";
    }
}

// Waits for two objects in turn and moves each into view while its line is the current one. Both
// timeouts are 5 s, or 300 frames, far more than the test steps, so it cannot pass by running out
// of time.
TEST(ScriptRunner, WaitObjectWaitsUntilTheObjectIsInView) {
    Scripted r;
    AddCamera();
    GameObject* late = AddBox("Late", {100, 0});
    // Nothing to aim at on itself: counted by its position.
    GameObject* bare = GameObject::Create("Bare");
    bare->transform()->setPosition({200, 0, 0});
    r.Play("wait-object Late 5\nwait-object Bare 5\nquit");
    r.h.Step(30);
    EXPECT_TRUE(ScriptRunner::IsRunning());
    late->transform()->setPosition({1, 0, 0});
    r.h.Step(2);
    EXPECT_EQ(ScriptRunner::currentLine(), 2);
    bare->transform()->setPosition({-2, 1, 0});
    // StepToQuit gives 0 when nothing quits within 10 frames. A failed step would also quit the
    // run, which is why the exit code is checked next.
    EXPECT_GT(r.StepToQuit(10), 0);
    EXPECT_EQ(Engine::ExitCode(), 0);
}

TEST(ScriptRunner, ProbeWritesWhereAnObjectIsInTheWorldAndOnScreen) {
    e2e::TempDir dir;
    // The trace is opened before the engine is made and closed after the inner block has destroyed
    // it, so everything the run writes is in the file before it is read back.
    Trace::Open(dir / "trace.jsonl");
    {
        Scripted r;
        AddCamera();
        AddBox("Box", {2, -1});
        AddBox("Sleeping", {0, 3})->SetActive(false);
        r.Play("probe Box\nprobe Sleeping\nquit");
        EXPECT_GT(r.StepToQuit(10), 0);
        EXPECT_EQ(Engine::ExitCode(), 0);
    }
    Trace::Close();
    std::vector<nlohmann::json> probes;
    std::istringstream in(e2e::ReadFile(dir / "trace.jsonl"));
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        // Other events may share the trace, so only lines whose "ev" is "probe" are kept. The
        // default value covers objects that have no such key.
        if (j.value("ev", "") == "probe") probes.push_back(j);
    }
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_EQ(probes[0].value("name", ""), "Box");
    EXPECT_EQ(probes[0].value("target", ""), "Box");
    // The default is the opposite of the expected value, here and for Sleeping below, so a missing
    // "active" key fails the check instead of passing it.
    EXPECT_TRUE(probes[0].value("active", false));
    EXPECT_FLOAT_EQ(probes[0].value("x", 0.0f), 2);
    EXPECT_FLOAT_EQ(probes[0].value("y", 0.0f), -1);
    // The probe reports pixels in script coordinates, with y growing downwards. One unit below the
    // centre is therefore 360 + 72 = 432, where the input module would say 288.
    EXPECT_NEAR(probes[0].value("screen_x", 0.0), 640 + 2 * 72, 1e-3);
    EXPECT_NEAR(probes[0].value("screen_y", 0.0), 360 + 72, 1e-3) << "pixels from the top-left";
    EXPECT_EQ(probes[1].value("name", ""), "Sleeping");
    EXPECT_FALSE(probes[1].value("active", true)) << "inactive objects are probed too";
}

// Scenes from this folder's data while it lives.
struct TestScenes {
    // The content path is global, so the destructor replaces it and later tests do not read scenes
    // from this folder. The object has to outlive the engines that load from it, so it is declared
    // before them.
    TestScenes() { Paths::SetContentPath(DIGWORKS_TEST_DATA); }
    ~TestScenes() { Paths::SetContentPath(""); }
};

TEST(ScriptRunner, WaitSceneWaitsForTheSceneAndForPendingLoads) {
    TestScenes scenes;
    {
        Scripted r;
        // Untitled is already the active scene, so only the rule about the starting frame delays
        // the tap, from frame 1 to frame 2.
        r.Play("wait-scene Untitled\ntap 1 1\nquit");
        r.StepToQuit();
        ASSERT_FALSE(r.seen.empty());
        EXPECT_EQ(r.seen[0].frame, 2) << "never done on the frame it starts";
    }
    {
        Scripted r;
        r.Play("wait-scene e2e_empty 5\ntap 1 1\nquit");
        r.h.Step(3);
        // The load is requested between frames 3 and 4. Frame 4 still plays its script step with
        // the old scene active, so the wait can end on frame 5 at the earliest.
        ASSERT_TRUE(SceneManager::LoadScene("e2e_empty"));
        r.h.Step(1);  // frame 4 switches at its end
        EXPECT_TRUE(r.seen.empty());
        r.h.Step(1);
        ASSERT_EQ(r.seen.size(), 1u);
        EXPECT_EQ(r.seen[0].frame, 5);
    }
    {
        // Reloading the active scene: its name is already there, the load is not.
        Scripted r;
        ASSERT_TRUE(r.h.LoadScene("e2e_empty"));
        auto op = SceneManager::LoadSceneAsync("e2e_empty");
        ASSERT_TRUE(op);
        // Holds the load back before the switch, so it stays pending for as long as the test wants
        // while the active scene already has the awaited name.
        op->allowSceneActivation = false;
        r.Play("wait-scene e2e_empty 5\ntap 1 1\nquit");
        // Twenty frames is well inside the 5 s timeout, so the wait must still be running. Were
        // the name alone enough, the tap would have been heard by now.
        r.h.Step(20);
        EXPECT_TRUE(r.seen.empty());
        EXPECT_TRUE(ScriptRunner::IsRunning());
        op->allowSceneActivation = true;
        // Taken before stepping on: the first frame after this completes the switch and the second
        // plays the press. The lift would come one frame later, so exactly one event is expected.
        const long allowed = Time::frameCount();
        r.h.Step(2);
        ASSERT_EQ(r.seen.size(), 1u);
        EXPECT_EQ(r.seen[0].frame, allowed + 2);
    }
}

TEST(ScriptRunner, AScriptFileThatCannotBeUsedFailsBeforeAnyFrame) {
    e2e::TempDir dir;
    const std::string file = dir / "bad.txt";
    e2e::WriteFile(file, "tap 1 1\n\nbogus 3\n");
    {
        Scripted r;
        EXPECT_FALSE(ScriptRunner::StartFile(file));
        EXPECT_EQ(ScriptRunner::failure(), "script " + file + " line 3: unknown command 'bogus'");
        EXPECT_TRUE(r.h.LogContains(ScriptRunner::failure()));
        EXPECT_EQ(Engine::ExitCode(), 3);
        EXPECT_TRUE(Platform::QuitRequested());
        // The quit request does not stop the harness from stepping, so these frames would let the
        // valid first line play if it had been started.
        r.h.Step(3);
        EXPECT_TRUE(r.seen.empty());
    }
    {
        Scripted r;
        EXPECT_FALSE(ScriptRunner::StartFile(dir / "missing.txt"));
        // A file that cannot be read has no line to name, so the message goes straight from the
        // path to the reason.
        EXPECT_EQ(ScriptRunner::failure(), "script " + (dir / "missing.txt") + ": cannot be read");
        EXPECT_EQ(Engine::ExitCode(), 3);
    }
    {
        Scripted r;
        // Nothing here takes time, so all three steps run on frame 1. A key event carries finger
        // -1 and position 0, 0, since neither applies to it.
        e2e::WriteFile(file, "down 3 7 8\nkey back\nquit\n");
        EXPECT_TRUE(ScriptRunner::StartFile(file));
        EXPECT_EQ(r.StepToQuit(), 1);
        ExpectEvents(r.seen, {{1, Kind::FingerDown, 3, {7, 712}}, {1, Kind::KeyDown, -1, {0, 0}}});
        // Holds only because no frame has been stepped since the one that pressed the key.
        EXPECT_TRUE(Input::GetBackKeyDown());
    }
}

TEST(ScriptRunner, ANewEngineForgetsTheScript) {
    {
        Scripted r;
        // Ten seconds are 600 frames, so the engine goes away while the wait is still running and
        // its tap has not been played.
        r.Play("wait 10\ntap 1 1");
        r.h.Step(2);
        EXPECT_TRUE(ScriptRunner::IsRunning());
        EXPECT_EQ(ScriptRunner::currentLine(), 1);
    }
    Scripted r;
    EXPECT_FALSE(ScriptRunner::IsRunning());
    // The old tap would have come on frame 601. Stepping 700 frames goes past that, so silence
    // shows that the script did not carry over.
    r.h.Step(700);
    EXPECT_TRUE(r.seen.empty());
}

}  // namespace
