#pragma once
// Shared helpers of the net tests: a temporary folder that cleans up after
// itself, and a bounded pump loop for web requests.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/net/WebRequest.h"

#include "tests/support/TempDir.h"

namespace dwtest {


// Pumps until done() holds, waiting in curl (not on a clock) between pumps. The bound
// (about a minute of waiting) only stops a broken build from hanging the suite.
inline bool PumpUntil(const std::function<bool()>& done, int maxPumps = 3000) {
    for (int i = 0; i < maxPumps; ++i) {
        dw::WebRequest::PumpAll();
        if (done()) return true;
        dw::WebRequest::WaitForActivity(20);
    }
    return done();
}

inline bool PumpUntilDone(const std::shared_ptr<dw::WebRequest>& request, int maxPumps = 3000) {
    return PumpUntil([&] { return request->isDone(); }, maxPumps);
}

}  // namespace dwtest
