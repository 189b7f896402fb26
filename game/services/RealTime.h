#pragma once
// The engine's unscaled clock, for timers that run on while the game is paused.
#include "engine/core/Time.h"

namespace dw {

struct RealTime {
    static float Now() { return Time::unscaledTime(); }
    static float DeltaTime() { return Time::unscaledDeltaTime(); }
};

}  // namespace dw
