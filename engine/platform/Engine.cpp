/*
 * Starts, steps and stops the engine. Init stores the options, sets up the services and an empty
 * scene, runs the Startup hooks and then loads the first scene if one is named. Run repeats Frame
 * until a quit is requested, and each Frame goes through input, fixed steps, updates, drawing and
 * cleanup in that order. The accumulator carries unspent time from one frame to the next, and
 * Shutdown tears everything down so that Init can be called again.
 */
#include "engine/platform/Engine.h"

#include <SDL.h>

#include "engine/core/EngineHooks.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Trace.h"

namespace dw {
namespace {
EngineOptions gOptions;
bool gRunning = false;
int gExitCode = 0;
double gAccumulator = 0;
uint64_t gLastCounter = 0;
// Catching up after a hitch never runs more than this many physics steps in one frame.
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

bool Engine::Init(const EngineOptions& options) {
    // Comes before gOptions is replaced, so Reset hooks still see the options of the run they are
    // ending.
    if (gRunning) Shutdown();
    gOptions = options;
    gExitCode = 0;
    gAccumulator = 0;
    Time::Reset();
    Platform::SetHeadless(options.headless);
    Platform::SetNetworkReachable(!options.offline);
    Platform::ResetQuit();
    if (!options.lang.empty()) Platform::SetSystemLanguageCode(options.lang);
    if (options.seedSet) Random::InitState(options.seed);
    if (!options.trace.empty()) Trace::Open(options.trace);
    Paths::SetPersistentDataPath(options.dataDir);
    Prefs::Open(Paths::PersistentDataPath());
    SceneManager::CreateEmptyScene("Untitled");
    // Set before the Startup hooks, so IsRunning() is true inside them. It also stays true when
    // the first scene fails to load, so Shutdown still does its work after a false return.
    gRunning = true;
    EngineHooks::Run(EnginePhase::Startup);
    if (!options.firstScene.empty()) {
        if (!SceneManager::LoadScene(options.firstScene)) return false;
        SceneManager::ProcessPendingLoads();
    }
    // Read last, so the time spent loading is not counted in the first frame's delta.
    gLastCounter = SDL_GetPerformanceCounter();
    return true;
}

void Engine::Shutdown() {
    if (!gRunning) return;
    Resources::ClearCache();
    World::DestroyEverything();
    RoutineScheduler::Clear();
    EngineHooks::Run(EnginePhase::Reset);
    // A second pass for objects made while the Reset hooks ran.
    World::DestroyEverything();
    SceneManager::Reset();
    Resources::ClearCache();
    World::FreeGraveyard();
    Prefs::Close();
    Trace::Close();
    Log::SetEnabled(true);
    Time::Reset();
    gRunning = false;
}

bool Engine::IsRunning() { return gRunning; }
const EngineOptions& Engine::Options() { return gOptions; }
void Engine::SetExitCode(int code) { gExitCode = code; }
int Engine::ExitCode() { return gExitCode; }

void Engine::Frame() {
    float delta = kHeadlessFrame;
    if (!gOptions.headless) {
        const uint64_t now = SDL_GetPerformanceCounter();
        delta = float(double(now - gLastCounter) / double(SDL_GetPerformanceFrequency()));
        gLastCounter = now;
    }
    Time::BeginFrame(delta);

    EngineHooks::Run(EnginePhase::FrameStart);
    EngineHooks::Run(EnginePhase::Input);
    EngineHooks::Run(EnginePhase::UIEvents);

    World::RunStarts();
    // With 0.02 s steps and 1/60 s frames, the first frame runs no step and the next five run one
    // each, the sixth using up the remainder exactly; the slack keeps rounding from delaying that
    // one.
    gAccumulator += Time::deltaTime();
    const double step = Time::fixedDeltaTime();
    int steps = 0;
    // Slack as for waits, so that 0.02 s steps line up with 1/60 s frames without drift.
    while (gAccumulator + 1e-7 >= step && steps < kMaxFixedStepsPerFrame) {
        Time::SetInFixedStep(true);
        World::RunStarts();
        World::RunPhase(World::kFixedUpdate);
        EngineHooks::Run(EnginePhase::FixedStep);
        RoutineScheduler::Resume(RoutinePhase::AfterFixedStep);
        Time::SetInFixedStep(false);
        gAccumulator -= step;
        ++steps;
    }
    // With 0.5 s saved up, eight 0.02 s steps use 0.16 s and the other 0.34 s is dropped, so a
    // long hitch does not burden later frames. A remainder of one step or less is kept.
    if (steps == kMaxFixedStepsPerFrame && gAccumulator > step) gAccumulator = 0;

    World::RunStarts();
    World::RunPhase(World::kUpdate);
    RoutineScheduler::Resume(RoutinePhase::AfterUpdate);
    EngineHooks::Run(EnginePhase::Tweens);
    EngineHooks::Run(EnginePhase::Animators);
    World::RunPhase(World::kLateUpdate);
    EngineHooks::Run(EnginePhase::Visibility);

    EngineHooks::Run(EnginePhase::Render);
    World::RunPhase(World::kOnGUI);
    EngineHooks::Run(EnginePhase::GUI);
    EngineHooks::Run(EnginePhase::Present);

    RoutineScheduler::Resume(RoutinePhase::EndOfFrame);
    EngineHooks::Run(EnginePhase::EndOfFrame);
    World::ProcessDestroys();
    SceneManager::ProcessPendingLoads();
    World::FreeGraveyard();

    // A negative quitAfter means no limit. The request is seen by Run before the next frame, so
    // this one is complete.
    if (gOptions.quitAfter >= 0 && Time::unscaledTime() + 1e-6 >= gOptions.quitAfter) Platform::Quit();
}

int Engine::Run() {
    while (gRunning && !Platform::QuitRequested()) Frame();
    Trace::Write("quit");
    return gExitCode;
}

}  // namespace dw
