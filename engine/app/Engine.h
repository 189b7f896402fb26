#pragma once
// The engine's main loop and its start-up options. One thread runs a frame in
// this order: downloads, input, gesture and UI events, fixed steps
// (FixedUpdate, physics step, contacts), Update, routines, tweens, animators,
// LateUpdate, visibility, drawing (world, UI, immediate-mode passes),
// end-of-frame routines, destruction, then any scene switch.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace dw {

struct Wiring;

struct EngineOptions {
    bool headless = true;         // no window, no audio device, exactly 1/60 s per frame
    int width = 1280, height = 720;
    std::string dataDir;          // persistent data folder; empty: the default
    uint32_t seed = 0;
    bool seedSet = false;
    std::string lang;             // system language code override ("de", "zh-CN")
    bool offline = false;
    float quitAfter = -1;         // unscaled seconds; < 0: run until quit
    std::vector<std::pair<float, std::string>> screenshots;  // (unscaled seconds, PNG file)
    std::string script, trace, record;
    // Start-up and memory figures as JSON lines (first frame, each scene settled, quit); not a
    // trace: wall-clock times and resident memory differ from run to run.
    std::string stats;
    std::string firstScene;       // scene loaded at start; empty: none (tests build their own)
    bool offscreen = false;       // draw into a software surface even with no display
    // What runs besides the engine (the game's components and hooks); engine tests pass none.
    std::vector<const Wiring*> modules;
};

class Engine {
public:
    // Starts every module; false with a log line when something essential fails.
    static bool Init(const EngineOptions& options);
    static void Shutdown();
    static bool IsRunning();
    static const EngineOptions& Options();

    // One frame; headless frames are exactly 1/60 s of unscaled time.
    static void Frame();
    // The whole run: frames until quit (or --quit-after). Returns the exit code.
    static int Run();

    // A frame's unscaled length in headless runs.
    static constexpr float kHeadlessFrame = 1.0f / 60.0f;

    // Runs the registrations of the engine and of `modules` that have not run yet
    // (component kinds, resource loaders); Init does this first.
    static void Register(const std::vector<const Wiring*>& modules);

    // Set by modules that end the run with a failure (a script step that failed: 3).
    static void SetExitCode(int code);
    static int ExitCode();
};

}  // namespace dw
