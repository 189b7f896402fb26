/*
 * Runs the engine from start to shutdown: Init stores the options, opens the outputs and prepares
 * a scene, Run repeats Frame until a quit is requested, and Shutdown takes everything down. Frame
 * fixes the order in which input, physics steps, updates, drawing and scene switches happen.
 * Modules take part through hooks that RunHooks calls by phase, the engine's own table first. The
 * state is global to the process, so one engine runs at a time, and it also feeds the optional
 * --stats log.
 */
#include "engine/app/Engine.h"

#include <SDL.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/app/EngineWiring.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Platform.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/Wiring.h"
#include "engine/core/detail/RoutineScheduler.h"
#include "engine/core/detail/World.h"
#include "engine/render/Texture.h"

namespace dw {
namespace {
// A copy of the caller's options, but the module tables in it are plain pointers that are read in
// each phase, so they must outlive Shutdown.
EngineOptions gOptions;
bool gRunning = false;
int gExitCode = 0;
// Seconds of game time not yet used up by fixed steps; the remainder carries over to the next
// frame.
double gAccumulator = 0;
uint64_t gLastCounter = 0;
// Catching up after a hitch never runs more than this many physics steps in one frame.
constexpr int kMaxFixedStepsPerFrame = 8;
// Frames after a scene switch before pictures the new scene has not drawn let their pixels go:
// by then it has drawn what it shows at its start.
constexpr int kIdlePicturesAfterFrames = 2;
int gFramesToPictureTrim = 0;

// The allocator keeps what the last scene freed for itself; handing it back after a
// switch keeps a long session from holding the peak of every scene it passed through.
void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// --stats: figures for the start-up and memory benchmarks, one JSON object a line.
struct Stats {
    std::FILE* file = nullptr;
    long frames = 0;
} gStats;

// "VmRSS" and "VmHWM" (the peak) of this process, in kB.
void ResidentKB(long* rss, long* peak) {
    *rss = *peak = 0;
    // A line such as "VmRSS: 1234 kB" is read as key and number; the left-over "kB" then counts as
    // an unknown key, and ignore() drops the rest of the line. Where the file cannot be opened,
    // both figures stay 0.
    std::ifstream in("/proc/self/status");
    std::string key;
    long value = 0;
    while (in >> key) {
        if (key == "VmRSS:" && in >> value) *rss = value;
        else if (key == "VmHWM:" && in >> value) *peak = value;
        else in.ignore(1 << 12, '\n');
    }
}

void WriteStats(const char* event, const std::string& scene = {}) {
    if (!gStats.file) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    long rss = 0, peak = 0;
    ResidentKB(&rss, &peak);
    nlohmann::ordered_json line = {{"event", event}};
    if (!scene.empty()) line["scene"] = scene;
    line["frame"] = gStats.frames;
    // Seconds and nanoseconds joined in 64 bits: 12 s and 5 ns become 12000000005.
    line["clock_ns"] = int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
    line["rss_kb"] = rss;
    line["peak_kb"] = peak;
    line["pixels_kb"] = Texture::PixelBytes() / 1024;
    line["pictures"] = Texture::DecodedCount();
    const std::string text = line.dump() + "\n";
    std::fputs(text.c_str(), gStats.file);
    // Flushed line by line, so the figures written so far survive if the process dies.
    std::fflush(gStats.file);
}

void OpenStats(const std::string& file) {
    if (gStats.file) std::fclose(gStats.file);
    gStats = {};
    if (file.empty()) return;
    gStats.file = std::fopen(file.c_str(), "w");
    // The engine still starts without the file: WriteStats returns at once on a null file, and the
    // failure is passed to Platform.
    if (!gStats.file) {
        Log::Error("--stats: cannot write " + file);
        Platform::ReportOutputFailure();
    }
}

void CloseStats() {
    if (gStats.file) std::fclose(gStats.file);
    gStats = {};
}

std::string ActiveSceneName() {
    const Scene* s = SceneManager::GetActiveScene();
    return s ? s->name : std::string();
}

void RunHooks(EnginePhase phase) {
    // Hooks run in table order within a phase. Entries without a function are skipped, as are null
    // modules below.
    auto run = [phase](const Wiring& w) {
        for (const FrameHook& h : w.hooks) {
            if (h.phase != phase || !h.run) continue;
            // Nothing thrown by a module's hook ends the frame: it is logged and the next hook runs.
            try {
                h.run();
            } catch (const std::exception& e) {
                Log::Exception(std::string("Exception in frame hook '") + w.name + "/" + h.name + "': " + e.what(), h.name);
            } catch (...) {
                Log::Exception(std::string("Exception in frame hook '") + w.name + "/" + h.name + "'", h.name);
            }
        }
    };
    run(EngineWiring());
    for (const Wiring* m : gOptions.modules)
        if (m) run(*m);
}
}  // namespace

void Engine::Register(const std::vector<const Wiring*>& modules) {
    // Once per process: the registry outlives engine restarts, and a second registration would be refused.
    static std::vector<void (*)()> done;
    auto add = [](const Wiring& w) {
        for (auto fn : w.registrations) {
            if (!fn || std::find(done.begin(), done.end(), fn) != done.end()) continue;
            // Noted before the call, so a registration that itself leads back into Register is not
            // run twice.
            done.push_back(fn);
            fn();
        }
    };
    add(EngineWiring());
    for (const Wiring* m : modules)
        if (m) add(*m);
}

bool Engine::Init(const EngineOptions& options) {
    // Comes before gOptions is replaced, so the Reset hooks of the previous run's modules are
    // still found.
    if (gRunning) Shutdown();
    gOptions = options;
    Register(options.modules);
    gExitCode = 0;
    gAccumulator = 0;
    gFramesToPictureTrim = 0;
    Time::Reset();
    Platform::SetHeadless(options.headless);
    Platform::SetNetworkReachable(!options.offline);
    Platform::ResetQuit();
    // Has to come before the outputs are opened, or it would wipe a failure that OpenStats
    // reports.
    Platform::ResetOutputFailure();
    if (!options.lang.empty()) Platform::SetSystemLanguageCode(options.lang);
    if (options.seedSet) Random::InitState(options.seed);
    if (!options.trace.empty()) Trace::Open(options.trace);
    OpenStats(options.stats);
    Paths::SetPersistentDataPath(options.dataDir);
    Prefs::Open(Paths::PersistentDataPath());
    SceneManager::CreateEmptyScene("Untitled");
    // Set before the hooks and the first scene, so that Shutdown still cleans up when Init returns
    // false for a scene that could not be loaded.
    gRunning = true;
    RunHooks(EnginePhase::Startup);
    if (!options.firstScene.empty()) {
        if (!SceneManager::LoadScene(options.firstScene)) return false;
        SceneManager::ProcessPendingLoads();
    }
    // Read last, so that the time spent starting up and loading does not count towards the first
    // frame.
    gLastCounter = SDL_GetPerformanceCounter();
    return true;
}

void Engine::Shutdown() {
    if (!gRunning) return;
    Resources::ClearCache();
    World::DestroyEverything();
    RoutineScheduler::Clear();
    RunHooks(EnginePhase::Reset);
    // Repeated after the Reset hooks, to take along objects created while they ran.
    World::DestroyEverything();
    SceneManager::Reset();
    Resources::ClearCache();
    World::FreeGraveyard();
    Prefs::Close();
    Trace::Close();
    CloseStats();
    Log::SetEnabled(true);
    Time::Reset();
    gRunning = false;
}

bool Engine::IsRunning() { return gRunning; }
const EngineOptions& Engine::Options() { return gOptions; }
void Engine::SetExitCode(int code) { gExitCode = code; }
int Engine::ExitCode() { return gExitCode; }

void Engine::Frame() {
    // Headless frames have a fixed length, so game time does not depend on the machine's speed;
    // otherwise it is the time measured since the last frame.
    float delta = kHeadlessFrame;
    if (!gOptions.headless) {
        const uint64_t now = SDL_GetPerformanceCounter();
        delta = float(double(now - gLastCounter) / double(SDL_GetPerformanceFrequency()));
        gLastCounter = now;
    }
    Time::BeginFrame(delta);

    RunHooks(EnginePhase::FrameStart);
    RunHooks(EnginePhase::Input);
    RunHooks(EnginePhase::UIEvents);

    World::RunStarts();
    // With 0.02 s steps and 1/60 s frames, the first frame runs no step and the next five run one
    // each: six frames, 0.1 s, five steps.
    gAccumulator += Time::deltaTime();
    const double step = Time::fixedDeltaTime();
    int steps = 0;
    // Slack as for waits, so that 0.02 s steps line up with 1/60 s frames without drift.
    while (gAccumulator + 1e-7 >= step && steps < kMaxFixedStepsPerFrame) {
        Time::SetInFixedStep(true);
        World::RunStarts();
        World::RunPhase(World::kFixedUpdate);
        RunHooks(EnginePhase::FixedStep);
        RoutineScheduler::Resume(RoutinePhase::AfterFixedStep);
        Time::SetInFixedStep(false);
        gAccumulator -= step;
        ++steps;
    }
    // Drops the backlog when the cap was hit and more than one step is left. After a 0.5 s delta
    // with 0.02 s steps, 0.16 s is simulated and 0.34 s is discarded, so the delay does not spill
    // into later frames.
    if (steps == kMaxFixedStepsPerFrame && gAccumulator > step) gAccumulator = 0;

    World::RunStarts();
    World::RunPhase(World::kUpdate);
    RoutineScheduler::Resume(RoutinePhase::AfterUpdate);
    // Tweens and animators come before LateUpdate, so code there sees the values they wrote this
    // frame.
    RunHooks(EnginePhase::Tweens);
    RunHooks(EnginePhase::Animators);
    World::RunPhase(World::kLateUpdate);
    RunHooks(EnginePhase::Visibility);

    RunHooks(EnginePhase::Render);
    World::RunPhase(World::kOnGUI);
    RunHooks(EnginePhase::GUI);
    RunHooks(EnginePhase::Present);

    RoutineScheduler::Resume(RoutinePhase::EndOfFrame);
    RunHooks(EnginePhase::EndOfFrame);
    World::ProcessDestroys();
    const Scene* before = SceneManager::GetActiveScene();
    SceneManager::ProcessPendingLoads();
    World::FreeGraveyard();
    if (SceneManager::GetActiveScene() != before) {
        Texture::BeginSceneUse();
        // Counts down in the frames that follow: a switch at the end of frame 10 sets 2, and frame
        // 12 reaches 0 and trims. Another switch before then starts the count again.
        gFramesToPictureTrim = kIdlePicturesAfterFrames;
        ReturnFreedMemory();
    } else if (gFramesToPictureTrim > 0 && --gFramesToPictureTrim == 0) {
        if (Texture::ReleaseIdlePixels() > 0) ReturnFreedMemory();
        // Written after the trim, so the pixel figures leave out what was just released.
        WriteStats("scene", ActiveSceneName());
    }
    if (++gStats.frames == 1) WriteStats("first_frame", ActiveSceneName());

    // A negative quitAfter means no limit. The small slack makes up for rounding in the summed
    // frame times, which could otherwise cost one more frame.
    if (gOptions.quitAfter >= 0 && Time::unscaledTime() + 1e-6 >= gOptions.quitAfter) Platform::Quit();
}

int Engine::Run() {
    while (gRunning && !Platform::QuitRequested()) Frame();
    // The engine is still up here, with trace and stats open; Run leaves the call to Shutdown to
    // its caller.
    Trace::Write("quit");
    WriteStats("quit", ActiveSceneName());
    return gExitCode;
}

}  // namespace dw
