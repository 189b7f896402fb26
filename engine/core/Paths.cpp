/*
 * Resolves the folders the game reads and writes. The folder getters return an override when one
 * is set and otherwise a default: a folder under the user's data directory for persistent data,
 * and for content and generated files a search that starts from the program's own folder.
 * Streaming assets default to a subfolder of the generated folder, so overriding that one moves
 * them too. The setters pass through Normalize(), which lets an empty string restore the default.
 * The search runs at most once and its result is kept.
 */
#include "engine/core/Paths.h"

#include <SDL.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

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
    // Empty means "no override" to the getters, so it must not turn into the current directory.
    if (dir.empty()) return dir;
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(dir, ec);
    if (ec) p = dir;
    // Tidies the text alone, without following symlinks: /opt/bin/../share becomes /opt/share.
    std::string s = p.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

std::string HomeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // HOME may be unset or empty; the user database can still name the folder.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/tmp";
}

// Lines "content DIR" and "generated DIR"; a relative DIR is taken from the file's folder.
std::optional<ContentFolders> ReadBuildTreeFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        Log::Error("Paths: cannot read " + file.string());
        return std::nullopt;
    }
    // With the file in /b/out, "content ../src" gives /b/src, while an absolute DIR replaces this
    // base.
    const std::filesystem::path base = file.parent_path();
    ContentFolders folders;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        // Only the first space splits, so a folder name may contain spaces.
        const size_t space = line.find(' ');
        const std::string key = line.substr(0, space);
        const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
        std::string* slot = key == "content" ? &folders.content : key == "generated" ? &folders.generated : nullptr;
        // One bad line rejects the whole file, so the caller does not get a half-filled pair.
        if (!slot || value.empty()) {
            Log::Error("Paths: " + file.string() + ":" + std::to_string(number) +
                       ": expected \"content DIR\" or \"generated DIR\", got \"" + line + "\"");
            return std::nullopt;
        }
        *slot = Normalize((base / value).string());
    }
    if (folders.content.empty() || folders.generated.empty()) {
        Log::Error("Paths: " + file.string() + ": names no " + (folders.content.empty() ? "content" : "generated") + " folder");
        return std::nullopt;
    }
    return folders;
}

// Found once: the program does not move while it runs.
const ContentFolders& ShippedFolders() {
    static const ContentFolders folders = [] {
        const std::string exeDir = Paths::ExecutableDirectory();
        const std::string installed = Normalize(exeDir + "/../share/digworks");
        if (auto found = Paths::FindContentFolders(exeDir)) return *found;
        Log::Error("Paths: no game content for the program in " + (exeDir.empty() ? std::string("an unknown folder") : exeDir) +
                   ": neither " + installed + " nor a build tree's " + Paths::kBuildTreeFile +
                   " above it; reinstall the game or set DIGWORKS_CONTENT_DIR");
        // Still names the installed paths, so a later read fails on a path that can be looked up
        // and not on an empty one. The static keeps the error above to one report.
        return ContentFolders{installed + "/content", installed + "/generated"};
    }();
    return folders;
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
        // Recorded before the attempt, so a failure is not reported again by the next call.
        // Switching to another folder, using it and switching back checks again.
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

std::string Paths::ContentPath() { return gContentOverride.empty() ? ShippedFolders().content : gContentOverride; }

void Paths::SetContentPath(const std::string& dir) { gContentOverride = Normalize(dir); }

std::string Paths::GeneratedPath() { return gGeneratedOverride.empty() ? ShippedFolders().generated : gGeneratedOverride; }

void Paths::SetGeneratedPath(const std::string& dir) { gGeneratedOverride = Normalize(dir); }

std::string Paths::ExecutableDirectory() {
    std::error_code ec;
    // The link leads to the real binary, whatever the current directory or the name it was started
    // by.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && exe.is_absolute()) return Normalize(exe.parent_path().string());
    // Elsewhere (or without /proc) SDL knows the platform's way.
    if (char* base = SDL_GetBasePath()) {
        std::string dir = base;
        // The string is copied first, because the buffer from SDL belongs to the caller and is
        // released here.
        SDL_free(base);
        return Normalize(dir);
    }
    return "";
}

std::optional<ContentFolders> Paths::FindContentFolders(const std::string& exeDir) {
    if (exeDir.empty()) return std::nullopt;
    const std::string installed = Normalize(exeDir + "/../share/digworks");
    // Only the content folder is tested; the generated one is returned without a check.
    if (Files::DirectoryExists(installed + "/content")) return ContentFolders{installed + "/content", installed + "/generated"};
    // The nearest build tree wins: test programs sit a few folders below its top.
    for (std::filesystem::path dir = Normalize(exeDir);; dir = dir.parent_path()) {
        const std::filesystem::path file = dir / kBuildTreeFile;
        // The first file found ends the walk even if it is broken; one farther up is not tried.
        if (Files::Exists(file.string())) return ReadBuildTreeFile(file);
        // The parent of / is / itself. From /b/tests the walk looks in /b/tests, /b and /, then
        // gives up.
        if (dir == dir.parent_path()) return std::nullopt;
    }
}

}  // namespace dw
