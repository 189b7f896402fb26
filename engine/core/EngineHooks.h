#pragma once
// Where engine modules (physics, rendering, audio, tweens, animators, UI,
// downloads) and game-wide statics plug into the frame. The main loop runs
// the phases in the order ARCHITECTURE.md gives; within a phase, lower `order`
// runs first. Register from a static object in your module's .cpp:
//
//     static const dw::HookRegistrar kStep(dw::EnginePhase::FixedStep, 0, "physics", &Physics2D::Step);
#include <functional>

namespace dw {

enum class EnginePhase {
    Startup,     // once, when the engine starts (after options, before the first scene)
    FrameStart,  // before input: downloads advance here
    Input,       // device events
    UIEvents,    // gestures and pointer events
    FixedStep,   // after every FixedUpdate pass: the physics step and contact dispatch
    Tweens,      // after Update and the routines
    Animators,
    Visibility,  // after LateUpdate
    Render,      // world cameras, then UI
    GUI,         // after OnGUI pass setup; immediate-mode drawing ends here
    Present,     // the frame is shown / screenshots taken
    EndOfFrame,  // after end-of-frame routines, before destruction
    Reset,       // engine shutdown: forget every object and cached state (tests start anew)
    kCount
};

class EngineHooks {
public:
    static void Add(EnginePhase phase, int order, const char* name, std::function<void()> fn);
    static void Run(EnginePhase phase);
};

struct HookRegistrar {
    HookRegistrar(EnginePhase phase, int order, const char* name, std::function<void()> fn) {
        EngineHooks::Add(phase, order, name, std::move(fn));
    }
};

}  // namespace dw
