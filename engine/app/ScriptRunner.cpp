#include "engine/app/ScriptRunner.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "engine/app/Engine.h"
#include "engine/app/detail/ScriptTarget.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/app/ScriptProbe.h"
#include "engine/core/Trace.h"

namespace dw {
namespace {

using Kind = ScriptStep::Kind;

// A point on the screen, top-left origin, in the script's doubles.
struct Point {
    double x = 0, y = 0;
};

struct State {
    Script script;
    std::string source;
    bool running = false;
    std::string failure;
    size_t next = 0;         // the step being played
    bool begun = false;      // it has had its first frame
    long startFrame = 0;
    double startTime = 0;    // unscaled seconds
    long progress = 0;       // drag-object: moves made
    long dragFrames = 0;
    Point from, to;          // drag-object's ends
    std::array<bool, Input::kMaxFingers> fingerDown{};
};
State& S() {
    static State s;
    return s;
}

// Ends the run: one error line, exit code 3.
void EndWithFailure(std::string message) {
    State& s = S();
    s.failure = std::move(message);
    s.running = false;
    // The message must reach the terminal even when the game has switched its log off.
    if (Log::Enabled()) Log::Error(s.failure);
    else std::fprintf(stderr, "[error] %s\n", s.failure.c_str());
    Engine::SetExitCode(ScriptRunner::kFailedExitCode);
    Platform::Quit();
}

void Fail(const ScriptStep& step, const std::string& why) {
    EndWithFailure("script " + S().source + " line " + std::to_string(step.line) + " (" + step.text + "): " + why);
}

// A float of seconds as the script wrote it (0.1, not 0.10000000149011612).
std::string SecondsAsWritten(float seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(seconds));
    return buf;
}

// Headless runs count whole frames so that a wait replays to the same frame; windows count time.
bool Elapsed(float seconds) {
    const State& s = S();
    if (Platform::IsHeadless()) return Time::frameCount() - s.startFrame >= Script::FramesFor(seconds);
    return double(Time::unscaledTime()) - s.startTime + 1e-4 >= double(seconds);
}

// The flip to the input module's bottom-left origin is done in double, so
// that a position the recorder wrote comes back as the very same float.
Vector2 ToInput(Point p) { return {float(p.x), float(double(Input::screenHeight()) - p.y)}; }

bool OnScreen(const ScriptStep& step, Point p) {
    if (ScriptTarget::OnScreen({float(p.x), float(p.y)})) return true;
    Fail(step, Script::FormatNumber(p.x) + ", " + Script::FormatNumber(p.y) + " is off screen");
    return false;
}

bool Press(const ScriptStep& step, int finger, Point at) {
    State& s = S();
    if (s.fingerDown[finger]) {
        Fail(step, "finger " + std::to_string(finger) + " is already down");
        return false;
    }
    if (!OnScreen(step, at)) return false;
    Input::InjectFingerDown(finger, ToInput(at));
    s.fingerDown[finger] = true;
    return true;
}

void Release(int finger) {
    Input::InjectFingerUp(finger);
    S().fingerDown[finger] = false;
}

bool NeedDown(const ScriptStep& step) {
    if (S().fingerDown[step.finger]) return true;
    Fail(step, "finger " + std::to_string(step.finger) + " is not down");
    return false;
}

bool Locate(const ScriptStep& step, const std::string& target, Point* at) {
    std::string why;
    Vector2 topLeft;
    if (!ScriptTarget::Locate(target, &topLeft, &why)) {
        Fail(step, why);
        return false;
    }
    *at = {topLeft.x, topLeft.y};
    return true;
}

// Plays this frame's part of a step; true when the step is done (the next one may start this frame).
bool Play(const ScriptStep& step) {
    State& s = S();
    const bool first = !s.begun;
    if (first) {
        s.begun = true;
        s.startFrame = Time::frameCount();
        s.startTime = Time::unscaledTime();
        s.progress = 0;
    }
    switch (step.kind) {
        case Kind::Wait:
            return Elapsed(step.seconds);

        case Kind::WaitScene: {
            // Never done in the frame it starts: a load asked for this frame switches at its end.
            if (first) return false;
            if (SceneManager::ActiveSceneName() == step.name && !SceneManager::HasPendingWork()) return true;
            if (Elapsed(step.seconds)) {
                std::string why = "scene '" + step.name + "' was not loaded within " + Script::FormatNumber(step.seconds) +
                                  " s (the active scene is '" + SceneManager::ActiveSceneName() + "'";
                if (!SceneManager::SceneExists(step.name)) why += "; no scene of that name is known";
                Fail(step, why + ")");
            }
            return false;
        }

        case Kind::Tap:
        case Kind::TapObject:
            if (first) {
                Point at{step.x, step.y};
                if (step.kind == Kind::TapObject && !Locate(step, step.name, &at)) return false;
                Press(step, 0, at);
                return false;
            }
            Release(0);
            return true;

        case Kind::Down:
            Press(step, step.finger, {step.x, step.y});
            return true;

        case Kind::DownObject: {
            Point at;
            if (Locate(step, step.name, &at)) Press(step, step.finger, at);
            return true;
        }

        case Kind::Move:
            if (!NeedDown(step) || !OnScreen(step, {step.x, step.y})) return false;
            Input::InjectFingerMove(step.finger, ToInput({step.x, step.y}));
            return true;

        case Kind::Up:
            if (!NeedDown(step)) return false;
            Release(step.finger);
            return true;

        case Kind::DragObject:
            if (first) {
                if (!Locate(step, step.name, &s.from) || !Locate(step, step.to, &s.to)) return false;
                s.dragFrames = std::max(1L, Script::FramesFor(step.seconds));
                Press(step, 0, s.from);
                return false;
            }
            // Down, then one move a frame for dragFrames frames, then up on the frame after the last move.
            if (s.progress < s.dragFrames) {
                ++s.progress;
                const double t = double(s.progress) / double(s.dragFrames);
                const Point at{s.from.x + (s.to.x - s.from.x) * t, s.from.y + (s.to.y - s.from.y) * t};
                Input::InjectFingerMove(0, ToInput(s.progress == s.dragFrames ? s.to : at));
                return false;
            }
            Release(0);
            return true;

        case Kind::Key:
            if (!Input::InjectKeyDown(step.name)) Fail(step, "unknown key '" + step.name + "'");
            return true;

        case Kind::WaitObject: {
            std::string why;
            Vector2 at;
            const GameObject* object = ScriptTarget::Find(step.name, &why);
            if (object && ScriptTarget::ScreenCentre(object, &at, &why, true)) return true;
            if (Elapsed(step.seconds))
                Fail(step, "'" + step.name + "' was not on screen within " + SecondsAsWritten(step.seconds) + " s (" + why + ")");
            return false;
        }

        case Kind::Probe: {
            std::string why;
            const GameObject* object = ScriptTarget::Find(step.name, &why);
            if (!object) object = ScriptTarget::FindInactive(step.name);
            if (!object) {
                Fail(step, why);
                return true;
            }
            nlohmann::json line = ScriptProbe::Describe(*object);
            line["target"] = step.name;
            Trace::Write("probe", line);
            return true;
        }

        case Kind::Quit:
            s.running = false;
            Platform::Quit();
            return true;
    }
    return true;
}

}  // namespace

void ScriptRunner::Start(Script script, std::string source) {
    State& s = S();
    s = State{};
    s.script = std::move(script);
    s.source = std::move(source);
    s.running = true;
}

bool ScriptRunner::StartFile(const std::string& file) {
    std::string why;
    auto script = Script::Load(file, &why);
    if (!script) {
        S() = State{};
        S().source = file;
        EndWithFailure("script " + why);
        return false;
    }
    Start(std::move(*script), file);
    return true;
}

void ScriptRunner::Stop() { S().running = false; }
bool ScriptRunner::IsRunning() { return S().running; }
const std::string& ScriptRunner::failure() { return S().failure; }

int ScriptRunner::currentLine() {
    const State& s = S();
    return s.running && s.next < s.script.steps.size() ? s.script.steps[s.next].line : 0;
}

void ScriptRunner::Frame() {
    State& s = S();
    while (s.running && s.next < s.script.steps.size()) {
        if (!Play(s.script.steps[s.next])) return;
        ++s.next;
        s.begun = false;
    }
    s.running = false;
}

void ScriptRunner::Reset() { S() = State{}; }

}  // namespace dw
