#pragma once
// The command line of `digworks`. Game-level overrides (--export-type and the
// like) are kept by name for the game to read; the engine does not know them.
#include <map>
#include <string>
#include <vector>

#include "engine/app/Engine.h"

namespace dw {

struct CommandLine {
    EngineOptions engine;
    std::map<std::string, std::string> overrides;  // "export-type" -> "GoogleFree"
    bool help = false;
    bool version = false;
    std::string error;  // non-empty: bad command line (exit code 2)

    static CommandLine Parse(const std::vector<std::string>& args);
    static std::string Usage();
};

}  // namespace dw
