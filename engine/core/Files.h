#pragma once
// Whole-file reads and crash-safe whole-file writes, and the one safe way to
// build a path from a name that came from outside (a server, a document).
// Failures log one line and return nothing or false. Paths are plain POSIX
// paths; symlinks are followed.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

class Files {
public:
    // True for a regular file (or a symlink to one); false for folders and missing paths.
    static bool Exists(const std::string& path);
    static bool DirectoryExists(const std::string& path);
    // Creates the folder and its missing parents; true when the folder exists afterwards.
    static bool CreateDirectories(const std::string& path);

    // The whole file, or nullopt (logged) when it is missing or unreadable.
    static std::optional<std::vector<uint8_t>> ReadAllBytes(const std::string& path);
    static std::optional<std::string> ReadAllText(const std::string& path);

    // Replaces the file atomically: a temporary file in the same folder is written,
    // flushed to disk and renamed over the target, so after a crash the target holds
    // either its old or its new content, never a torn mix. The folder must exist.
    // False (logged) on failure, with the old file untouched.
    static bool WriteAllBytes(const std::string& path, std::span<const uint8_t> bytes);
    static bool WriteAllText(const std::string& path, std::string_view text);

    // base + "/" + name, or nullopt (logged as a warning) when the name could leave
    // base: empty, ".", "..", containing '/', '\\' or NUL, or drive-like ("C:...").
    // Use it for every file name taken from outside data.
    static std::optional<std::string> SafeJoin(const std::string& base, std::string_view name);
};

}  // namespace dw
