#pragma once
// The trace: one JSON object per line for everything a test or a bug report
// needs to see (scene requests and loads, sounds, log lines, links, prefs,
// input, quit). Each line is stamped with unscaled time "t", game time "gt"
// and the frame number. Writing is a no-op while no trace file is open.
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace dw {

class Trace {
public:
    // Opens (truncates) the trace file; false with a log line when it cannot.
    static bool Open(const std::string& path);
    static void Close();
    static bool IsOpen();
    // Writes {"t":…,"gt":…,"frame":…,"ev":ev, …fields}; `fields` is a JSON object.
    static void Write(std::string_view ev, const nlohmann::json& fields);
    static void Write(std::string_view ev);
};

}  // namespace dw
