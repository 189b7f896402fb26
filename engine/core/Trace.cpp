#include "engine/core/Trace.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"

namespace dw {
namespace {
std::FILE* gFile = nullptr;
// Rounded so that traces compare byte for byte across runs and machines.
double Round4(double v) { return std::round(v * 10000.0) / 10000.0; }
}  // namespace

bool Trace::Open(const std::string& path) {
    Close();
    gFile = std::fopen(path.c_str(), "w");
    if (!gFile) {
        std::fprintf(stderr, "[error] cannot open trace file %s\n", path.c_str());
        return false;
    }
    return true;
}

void Trace::Close() {
    if (gFile) std::fclose(gFile);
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
    std::fputs(text.c_str(), gFile);
    std::fputc('\n', gFile);
    std::fflush(gFile);
}

void Trace::Write(std::string_view ev) { Write(ev, nlohmann::json::object()); }

}  // namespace dw
