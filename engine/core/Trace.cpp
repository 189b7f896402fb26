#include "engine/core/Trace.h"

#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Platform.h"
#include "engine/core/Time.h"

namespace dw {
namespace {
std::FILE* gFile = nullptr;
std::string gPath;
bool gFailed = false;

void Failed(const char* step) {
    if (!gFailed) std::fprintf(stderr, "[error] cannot write trace file %s (%s): %s\n", gPath.c_str(), step, std::strerror(errno));
    gFailed = true;
    Platform::ReportOutputFailure();
}
// Rounded so that traces compare byte for byte across runs and machines.
double Round4(double v) { return std::round(v * 10000.0) / 10000.0; }
}  // namespace

bool Trace::Open(const std::string& path) {
    Close();
    gPath = path;
    gFailed = false;
    gFile = std::fopen(path.c_str(), "w");
    if (!gFile) {
        Failed("open");
        return false;
    }
    return true;
}

void Trace::Close() {
    if (gFile && std::fclose(gFile) != 0) Failed("close");
    gFile = nullptr;
}

bool Trace::IsOpen() { return gFile != nullptr; }

void Trace::Write(std::string_view ev, const nlohmann::json& fields) {
    if (!gFile) return;
    nlohmann::ordered_json line;
    line["t"] = Round4(Time::unscaledTime());
    line["gt"] = Round4(Time::time());
    line["frame"] = Time::frameCount();
    line["ev"] = std::string(ev);
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // A full disk shows here, at the latest at the flush: the run must not end as a success.
    if (std::fputs(text.c_str(), gFile) < 0 || std::fputc('\n', gFile) == EOF || std::fflush(gFile) != 0) Failed("write");
}

void Trace::Write(std::string_view ev) { Write(ev, nlohmann::json::object()); }

}  // namespace dw
