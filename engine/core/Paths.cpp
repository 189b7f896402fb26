#include "engine/core/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace dw {
namespace {
std::string gPersistentOverride;
std::string gStreamingOverride;
std::string gContentOverride;
std::string gGeneratedOverride;
std::string gCheckedPersistent;  // the folder we last made sure exists

// Absolute, lexically tidy, no trailing '/': callers append "/name".
std::string Normalize(const std::string& dir) {
    if (dir.empty()) return dir;
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(dir, ec);
    if (ec) p = dir;
    std::string s = p.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

std::string HomeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/tmp";
}

std::string DefaultPersistentPath() {
    // Relative XDG values are to be ignored, so a stray "XDG_DATA_HOME=data" does not scatter saves.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return Normalize(std::string(xdg) + "/digworks");
    return Normalize(HomeDirectory() + "/.local/share/digworks");
}
}  // namespace

std::string Paths::PersistentDataPath() {
    const std::string path = gPersistentOverride.empty() ? DefaultPersistentPath() : gPersistentOverride;
    // Checked once per folder: a folder that cannot be made is reported once, not on every call.
    if (path != gCheckedPersistent) {
        gCheckedPersistent = path;
        if (!Files::CreateDirectories(path)) Log::Error("Paths: cannot create the persistent data folder " + path);
    }
    return path;
}

void Paths::SetPersistentDataPath(const std::string& dir) { gPersistentOverride = Normalize(dir); }

std::string Paths::StreamingAssetsPath() {
    return gStreamingOverride.empty() ? GeneratedPath() + "/StreamingAssets" : gStreamingOverride;
}

void Paths::SetStreamingAssetsPath(const std::string& dir) { gStreamingOverride = Normalize(dir); }

std::string Paths::ContentPath() { return gContentOverride.empty() ? Normalize(DIGWORKS_CONTENT_DIR) : gContentOverride; }

void Paths::SetContentPath(const std::string& dir) { gContentOverride = Normalize(dir); }

std::string Paths::GeneratedPath() { return gGeneratedOverride.empty() ? Normalize(DIGWORKS_GENERATED_DIR) : gGeneratedOverride; }

void Paths::SetGeneratedPath(const std::string& dir) { gGeneratedOverride = Normalize(dir); }

}  // namespace dw
