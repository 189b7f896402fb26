#pragma once
// The game's wiring: its component kinds, feature by feature, and the hooks
// that reset each feature's class-wide state record (see engine/core/Wiring.h).
// Hand it to the engine when starting it:
//
//     dw::EngineOptions options;
//     options.modules = {&dw::GameWiring()};
//     dw::Engine::Init(options);
//
// A new feature adds its component list (game/FEATURE/FEATUREComponents.cpp)
// and, when it keeps class-wide state, one record with one reset hook here.
#include "engine/core/Wiring.h"

namespace dw {

const Wiring& GameWiring();

}  // namespace dw
