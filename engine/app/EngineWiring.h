#pragma once
// The engine's wiring: every engine module's component kinds and frame hooks
// in one table (see Wiring.h).
#include "engine/core/Wiring.h"

namespace dw {

const Wiring& EngineWiring();

}  // namespace dw
