/*
 * Ties SDL polling, input processing and gesture dispatch into the engine's frame.
 */
#include "engine/input/detail/InputModule.h"

#include <SDL.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Platform.h"
#include "engine/input/FingerGestures.h"
#include "engine/input/Input.h"

namespace dw {

void InputModule::Register() { DW_COMPONENTS(FingerGestures); }

void InputModule::ProcessEvents() {
    // ProcessFrame runs even when SDL is not polled, as in headless runs or before SDL video is
    // up.
    if (!Platform::IsHeadless() && SDL_WasInit(SDL_INIT_VIDEO)) Input::PollSdlEvents();
    Input::ProcessFrame();
}

void InputModule::DispatchGestures() { FingerGestures::Dispatch(); }

void InputModule::Reset() {
    Input::Reset();
    FingerGestures::Reset();
}

}  // namespace dw
