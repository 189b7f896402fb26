#pragma once
// A headless engine for the fuzz targets, started once per process, with the log
// kept off stderr (bad input is expected to be reported there by the thousand).
#include "engine/app/Harness.h"
#include "engine/core/Log.h"

namespace dwfuzz {

inline dw::Harness& Engine() {
    static dw::Harness* h = [] {
        auto* made = new dw::Harness();
        dw::Log::SetPrintToStderr(false);
        return made;
    }();
    return *h;
}

}  // namespace dwfuzz
