#pragma once
// A headless engine for the fuzz targets, started once per process, with the log
// kept off stderr (bad input is expected to be reported there by the thousand).
// After each input, Tidy() drops what the input left (cached templates, destroyed
// objects), so nothing of it outlives the engine when the fuzzer exits.
#include <cstdlib>

#include "engine/app/Harness.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace dwfuzz {

inline dw::Harness& Engine() {
    static dw::Harness* h = [] {
        auto* made = new dw::Harness();
        dw::Log::SetPrintToStderr(false);
        return made;
    }();
    return *h;
}

inline void Tidy() {
    dw::Resources::ClearCache();
    Engine().Step();
    // Registered after the first input, so it runs before the statics that input made are gone.
    static const bool atExit = (std::atexit([] { delete &Engine(); }), true);
    (void)atExit;
}

}  // namespace dwfuzz
