/*
 * Binds the engine's modules to the phases of a frame without running anything itself: the table
 * holds function addresses, first the registrations, then the hooks with a phase and a label.
 * Within a phase the rows run from top to bottom, so moving a row changes behaviour. Data follows
 * the same path through a frame: downloads and bundle reads come in first, input turns into
 * gestures and UI events, simulation and animation move things, and only then are visibility and
 * the picture worked out.
 */
#include "engine/app/EngineWiring.h"

#include "engine/anim/detail/AnimModule.h"
#include "engine/app/detail/AppModule.h"
#include "engine/audio/detail/AudioModule.h"
#include "engine/core/detail/CoreModule.h"
#include "engine/input/detail/InputModule.h"
#include "engine/net/detail/NetModule.h"
#include "engine/physics/detail/PhysicsModule.h"
#include "engine/render/detail/RenderModule.h"
#include "engine/tween/detail/TweenModule.h"
#include "engine/ui/detail/UIModule.h"

namespace dw {

// The frame of ARCHITECTURE.md, hook by hook in the order they run; Engine::Frame
// runs the component passes (FixedUpdate, Update, LateUpdate, OnGUI) and the
// routines between these phases.
const Wiring& EngineWiring() {
    using enum EnginePhase;
    // Several rows rely on the one above. The window must exist before the renderer attaches to
    // it, and the script plays before input is processed, so a finger it injects can count in the
    // same frame. Tweens come before animators, and visibility before the world is drawn. The
    // content override is applied first at start-up and cleared last at reset, so it covers the
    // whole life of the other modules.
    static const Wiring wiring{
        .name = "engine",
        .registrations = {&CoreModule::Register, &PhysicsModule::Register, &RenderModule::Register, &AudioModule::Register,
                          &AnimModule::Register, &UIModule::Register, &InputModule::Register},
        .hooks = {
            {Startup, "content override", &AppModule::ApplyContentOverride},
            {Startup, "window", &AppModule::OpenWindow},
            {Startup, "window renderer", &RenderModule::AttachWindow},
            {Startup, "audio", &AudioModule::Open},
            {Startup, "net settings", &NetModule::ApplySettings},
            {Startup, "screenshots", &AppModule::LoadScreenshots},
            {Startup, "script", &AppModule::StartScript},
            {Startup, "recorder", &AppModule::StartRecorder},

            {FrameStart, "downloads", &NetModule::Pump},
            {FrameStart, "bundle reads", &CoreModule::PumpBundleReads},
            {FrameStart, "audio", &AudioModule::Update},
            {Input, "script", &AppModule::PlayScript},
            {Input, "input", &InputModule::ProcessEvents},
            {UIEvents, "gestures", &InputModule::DispatchGestures},
            {UIEvents, "ui events", &UIModule::ProcessEvents},
            // (FixedUpdate of every component)
            {FixedStep, "physics", &PhysicsModule::Step},
            // (Update, routines)
            {Tweens, "tweens", &TweenModule::Update},
            {Tweens, "ui tweeners", &UIModule::StepTweeners},
            {Tweens, "particles", &RenderModule::SimulateParticles},
            {Animators, "animators", &AnimModule::Update},
            // (LateUpdate)
            {Visibility, "visibility", &RenderModule::UpdateVisibility},
            {Render, "draw world", &RenderModule::DrawWorld},
            // (OnGUI)
            {GUI, "draw gui", &RenderModule::FinishGUI},
            {Present, "present", &RenderModule::Present},
            // (end-of-frame routines, then EndOfFrame, destruction and scene switches)

            // Shutdown, after every object is gone: roughly the start-up in reverse.
            {Reset, "recorder", &AppModule::StopRecorder},
            {Reset, "script", &AppModule::ResetScript},
            {Reset, "ui", &UIModule::Reset},
            {Reset, "animators", &AnimModule::Reset},
            {Reset, "tweens", &TweenModule::Reset},
            {Reset, "physics", &PhysicsModule::Reset},
            {Reset, "input", &InputModule::Reset},
            {Reset, "audio", &AudioModule::Reset},
            {Reset, "bundle reads", &CoreModule::Reset},
            {Reset, "render", &RenderModule::Reset},
            {Reset, "window", &AppModule::CloseWindow},
            {Reset, "content override", &AppModule::ClearContentOverride},
        },
    };
    // The static is built on the first call and the same object is returned afterwards, so a
    // caller may keep its address.
    return wiring;
}

}  // namespace dw
