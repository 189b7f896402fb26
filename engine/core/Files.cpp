/*
 * Reads and writes whole files through POSIX calls and checks names before they become paths. A
 * write goes to a uniquely named temporary beside the target, is flushed, and then takes the
 * target's name by a rename, so readers see the old or the new content. The order of flush, close,
 * rename and folder flush is what makes this hold after a crash. After a successful rename the
 * same folder is swept for temporaries whose writing process is gone. The text functions are thin
 * wrappers over the byte functions.
 */
#include "engine/core/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

namespace dw {
namespace {
std::string ErrnoText(int err) { return std::strerror(err); }

// write may take only part of the data: if 4 of 10 bytes go out, the loop continues with the other
// 6. A call interrupted by a signal is repeated. On false, errno still holds the cause for the
// caller.
bool WriteFully(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

// "a/b.txt" gives "a", "b.txt" gives "." and "/b.txt" gives "/". The last two are special cases
// because cutting at the slash would leave no usable folder.
std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Refused names are echoed in the log; keep them printable and short.
std::string Printable(std::string_view name) {
    std::string out;
    // The cut at 80 counts input bytes, so escapes can make the result a little longer. The cast
    // below is needed because iscntrl is undefined for negative char values.
    for (char c : name.substr(0, 80)) {
        if (c == '\0') out += "\\0";
        else if (std::iscntrl(static_cast<unsigned char>(c))) out += '?';
        else out += c;
    }
    if (name.size() > 80) out += "...";
    return out;
}

// Shared by all threads, so that simultaneous writes to one target get different temporary names.
std::atomic<unsigned> gTempCounter{0};

// The writer's pid in a temporary's name ".NAME.tmp-PID-N", or 0 when the name is not one.
pid_t TemporaryOwner(const std::string& name) {
    if (name.size() < 2 || name[0] != '.') return 0;
    // Parsed from the right, because NAME may itself contain dashes: ".save-1.json.tmp-4321-7"
    // splits at the last two dashes and gives 4321.
    const auto lastDash = name.find_last_of('-');
    if (lastDash == std::string::npos || lastDash + 1 == name.size()) return 0;
    const auto pidDash = name.find_last_of('-', lastDash - 1);
    if (pidDash == std::string::npos || pidDash + 1 == lastDash || pidDash < 4 || name.compare(pidDash - 4, 4, ".tmp") != 0) return 0;
    auto digits = [](std::string_view s) { return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }); };
    const std::string_view n(name);
    // The distance limit allows at most nine pid digits, which keeps stol from overflowing and the
    // value within pid_t.
    if (!digits(n.substr(lastDash + 1)) || !digits(n.substr(pidDash + 1, lastDash - pidDash - 1)) || lastDash - pidDash > 10) return 0;
    return pid_t(std::stol(name.substr(pidDash + 1, lastDash - pidDash - 1)));
}

// Temporaries of writes whose process died before the rename: nothing will ever finish them.
void RemoveStaleTemporaries(const std::string& folder) {
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const pid_t owner = TemporaryOwner(name);
        // Our own pid is skipped because another thread may be in the middle of a write. Zero or
        // less must not reach kill, where it would address a group of processes.
        if (owner <= 0 || owner == ::getpid()) continue;
        // Signal 0 delivers nothing and only asks whether the process exists. Any error but ESRCH,
        // such as EPERM for another user's process, means it may still be running, so its file
        // stays.
        if (::kill(owner, 0) == 0 || errno != ESRCH) continue;
        std::error_code rec;
        if (it->is_regular_file(rec)) std::filesystem::remove(it->path(), rec);
    }
}
}  // namespace

bool Files::Exists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Files::DirectoryExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Files::CreateDirectories(const std::string& path) {
    if (path.empty()) {
        Log::Error("Files: cannot create a folder with an empty path");
        return false;
    }
    if (DirectoryExists(path)) return true;
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // The folder's presence decides, not the error code, so a folder that another process created
    // in the meantime counts as success.
    if (DirectoryExists(path)) return true;
    Log::Error("Files: cannot create folder " + path + ": " + (ec ? ec.message() : std::string("a file is in the way")));
    return false;
}

std::optional<std::vector<uint8_t>> Files::ReadAllBytes(const std::string& path) {
    // Non-blocking: a FIFO opens at once (and is refused below) instead of waiting for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        Log::Warning("Files: cannot read " + path + ": " + ErrnoText(errno));
        return std::nullopt;
    }
    struct stat st {};
    // Checks the opened descriptor rather than the path, so the file tested is the one that will
    // be read even if the path is replaced in between.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        Log::Warning("Files: cannot read " + path + ": not a regular file");
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    // Only a hint to save reallocations; the loop below decides the real length. An empty file
    // gives an empty vector, not nullopt.
    bytes.reserve(size_t(st.st_size));
    uint8_t chunk[64 * 1024];
    // Read to the end rather than trusting st_size: the file may grow or shrink meanwhile.
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved first because close may overwrite errno.
            const int err = errno;
            ::close(fd);
            Log::Warning("Files: cannot read " + path + ": " + ErrnoText(err));
            return std::nullopt;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    return bytes;
}

std::optional<std::string> Files::ReadAllText(const std::string& path) {
    auto bytes = ReadAllBytes(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool Files::WriteAllBytes(const std::string& path, std::span<const uint8_t> bytes) {
    if (path.empty() || path.back() == '/') {
        Log::Error("Files: cannot write \"" + path + "\": not a file path");
        return false;
    }
    // Renaming over a device, FIFO or folder would replace it rather than write into it.
    if (struct stat st {}; ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        Log::Error("Files: cannot write " + path + ": not a regular file");
        return false;
    }
    const std::string folder = FolderOf(path);
    // The temporary must be in the target's own folder, since rename cannot move a file between
    // file systems. TemporaryOwner parses this name format, so the two must change together.
    const std::string stem = folder + "/." + NameOf(path) + ".tmp-" + std::to_string(::getpid()) + "-";

    // A temporary left by a killed process may carry our pid; O_EXCL skips past it.
    std::string temp;
    int fd = -1;
    // Only a name already in use is worth another try with the next number; errors such as a
    // missing folder end the loop at once.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = stem + std::to_string(gTempCounter++);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        Log::Error("Files: cannot write " + path + ": " + ErrnoText(errno));
        return false;
    }

    // For failures while fd is still open. The error number is passed in, so it is read before
    // close and unlink can change it.
    auto fail = [&](const char* step, int err) {
        ::close(fd);
        ::unlink(temp.c_str());
        Log::Error("Files: cannot write " + path + " (" + step + "): " + ErrnoText(err));
        return false;
    };
    if (!WriteFully(fd, bytes.data(), bytes.size())) return fail("write", errno);
    // The data must be on disk before the rename makes it the target, or a power cut could
    // leave a renamed but empty file.
    if (::fsync(fd) != 0) return fail("flush", errno);
    // Does not go through fail, which would close the descriptor a second time; by then its number
    // could belong to a file opened by another thread.
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        Log::Error("Files: cannot write " + path + " (close): " + ErrnoText(err));
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        Log::Error("Files: cannot write " + path + " (rename): " + ErrnoText(err));
        return false;
    }
    // From here on the target has its new content, so problems in the sweep or the folder flush do
    // not turn the result into a failure.
    RemoveStaleTemporaries(folder);
    // The rename itself lives in the folder; flush it so the new name survives a power cut.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool Files::WriteAllText(const std::string& path, std::string_view text) {
    return WriteAllBytes(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// The first matching reason is logged. A NUL is refused because C path calls stop there: "a", NUL,
// "b" would open "a". A name that merely starts with dots, such as "..a", passes. Only the name is
// checked; base is used as given.
std::optional<std::string> Files::SafeJoin(const std::string& base, std::string_view name) {
    const char* why = nullptr;
    if (name.empty()) why = "empty name";
    else if (name == "." || name == "..") why = "names a folder";
    else if (name.find('\0') != std::string_view::npos) why = "contains NUL";
    else if (name.find_first_of("/\\") != std::string_view::npos) why = "contains a path separator";
    else if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':') why = "looks like a drive";
    if (why) {
        Log::Warning("Files: refused file name \"" + Printable(name) + "\" (" + why + ")");
        return std::nullopt;
    }
    // With no base the name stays relative to the working directory; adding a slash would make it
    // absolute.
    if (base.empty()) return std::string(name);
    if (base.back() == '/') return base + std::string(name);
    return base + "/" + std::string(name);
}

}  // namespace dw
