#include "engine/app/SessionRecorder.h"

#include <SDL_keyboard.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/app/Engine.h"
#include "engine/app/Script.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace dw {
namespace {

struct State {
    std::FILE* file = nullptr;
    std::string path;
    Subscription listener;
    bool failed = false;
    long lastFrame = 0;     // the frame the next wait counts from
    double lastTime = 0;    // unscaled seconds, the same for windowed runs
};
State& S() {
    static State s;
    return s;
}

void Failed(State& s, const char* step) {
    if (!s.failed) Log::Error("record: cannot write " + s.path + " (" + step + "): " + std::strerror(errno));
    s.failed = true;
    Platform::ReportOutputFailure();
}

void WriteLine(const std::string& line) {
    State& s = S();
    if (!s.file) return;
    // Flushed at once: a session that ends in a crash is the one worth replaying.
    if (std::fputs(line.c_str(), s.file) < 0 || std::fputc('\n', s.file) == EOF || std::fflush(s.file) != 0) Failed(s, "write");
}

// The wait from the last event to `frame` (`time` in a window).
void CatchUp(long frame, double time) {
    State& s = S();
    if (Platform::IsHeadless()) {
        if (frame > s.lastFrame) WriteLine(Script::WaitLine(frame - s.lastFrame));
    } else if (time > s.lastTime) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "wait %.6f", time - s.lastTime);
        WriteLine(buf);
    }
    s.lastFrame = frame;
    s.lastTime = time;
}

void OnEvent(const InputEvent& e) {
    CatchUp(e.frame, e.time);
    WriteLine(SessionRecorder::LineFor(e));
}

}  // namespace

bool SessionRecorder::Start(const std::string& file) {
    Stop();
    State& s = S();
    s.file = std::fopen(file.c_str(), "w");
    if (!s.file) {
        Log::Error("record: cannot write " + file + ": " + std::strerror(errno));
        Platform::ReportOutputFailure();
        return false;
    }
    s.path = file;
    // The script runner plays its first step in the next frame's input phase: waits count from there.
    s.lastFrame = Time::frameCount() + 1;
    s.lastTime = Time::unscaledTime();
    s.listener = Input::OnEvent.Subscribe(&OnEvent);
    WriteLine("# digworks session, replay with --script");
    return true;
}

void SessionRecorder::Stop() {
    State& s = S();
    if (!s.file) return;
    s.listener.reset();
    CatchUp(Time::frameCount(), Time::unscaledTime());
    WriteLine("quit");
    if (std::fclose(s.file) != 0) Failed(s, "close");
    s = State{};
}

bool SessionRecorder::IsRecording() { return S().file != nullptr; }

std::string SessionRecorder::LineFor(const InputEvent& e) {
    const std::string finger = std::to_string(e.finger);
    auto at = [&] {
        // In double the flip is exact, so the replay's flip back gives the same float.
        const double y = double(Input::screenHeight()) - double(e.position.y);
        return Script::FormatNumber(e.position.x) + " " + Script::FormatNumber(y);
    };
    switch (e.kind) {
        case InputEvent::Kind::FingerDown: return "down " + finger + " " + at();
        case InputEvent::Kind::FingerMove: return "move " + finger + " " + at();
        case InputEvent::Kind::FingerUp: return "up " + finger;
        case InputEvent::Kind::KeyDown: {
            if (e.back) return "key back";
            const char* name = SDL_GetKeyName(e.key);
            if (!name || !*name) return "# a key with no name (keycode " + std::to_string(e.key) + ")";
            return std::string("key ") + name;
        }
    }
    return "# ?";
}

}  // namespace dw
