#pragma once
// How the build tools write what they make: through the engine's atomic file
// writer, so a build stopped half-way (killed, out of disk) leaves an output
// either as it was or complete, never a torn asset that the next build takes
// for up to date. The output's folder is made when missing. On failure the
// engine log has already said why; `error` names the file for the tool's own line.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Files.h"

namespace dw::tools {

inline bool WriteOutputFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string& error) {
    const std::string file = path.string();
    if (path.has_parent_path() && !dw::Files::CreateDirectories(path.parent_path().string())) {
        error = file + ": cannot be written (its folder cannot be made)";
        return false;
    }
    if (!dw::Files::WriteAllBytes(file, bytes)) {
        error = file + ": cannot be written";
        return false;
    }
    return true;
}

inline bool WriteOutputFile(const std::filesystem::path& path, std::string_view text, std::string& error) {
    return WriteOutputFile(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error);
}

}  // namespace dw::tools
