#pragma once
// How a part of the program plugs into the engine: what it registers (component
// kinds, resource loaders) and its hooks in the frame, written down in one table. The
// engine's own table is EngineWiring() (engine/app/EngineWiring.cpp): the
// frame of ARCHITECTURE.md as code, every hook in the order it runs. A game
// hands its own table to the engine when it starts it:
//
//     const dw::Wiring& GameWiring() {
//         static const dw::Wiring wiring{
//             .name = "game",
//             .registrations = {&RegisterCoreComponents, &RegisterWorkshopComponents},
//             .hooks = {{dw::EnginePhase::Reset, "workshop state", &WorkshopState::Reset}},
//         };
//         return wiring;
//     }
//
//     dw::EngineOptions options;
//     options.modules = {&GameWiring()};
//     dw::Engine::Init(options);
//
// Within a phase the engine's hooks run first, in table order, then each
// module's, in the order the options list the modules. Registrations run once
// per process, when the first engine that lists them starts; a component name
// that is already taken is refused (ComponentRegistry).
#include <vector>

namespace dw {

enum class EnginePhase {
    Startup,     // once, when the engine starts (after options, before the first scene)
    FrameStart,  // before input: downloads advance here
    Input,       // device and scripted events
    UIEvents,    // gestures and pointer events
    FixedStep,   // after every FixedUpdate pass: the physics step and contact dispatch
    Tweens,      // after Update and the routines
    Animators,
    Visibility,  // after LateUpdate
    Render,      // world cameras, then UI
    GUI,         // after the OnGUI pass; immediate-mode drawing ends here
    Present,     // the frame is shown / screenshots taken
    EndOfFrame,  // after end-of-frame routines, before destruction
    Reset,       // engine shutdown, after every object is gone: forget cached state (tests start anew)
};

struct FrameHook {
    EnginePhase phase;
    const char* name;  // for reading the table and for debugging
    void (*run)();
};

struct Wiring {
    const char* name;
    // Each registers a group of component kinds (DW_COMPONENTS) and the module's resource loaders.
    std::vector<void (*)()> registrations;
    std::vector<FrameHook> hooks;
};

}  // namespace dw
