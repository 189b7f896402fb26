#pragma once
// Runs a piece of code in a child process that the kernel stops (SIGXFSZ) at
// its first write past a file size, the way a killed build or a full disk
// interrupts a tool half-way through an output. Tests then look at what the
// interrupted write left on disk.
//
//     const bool stopped = dwtest::StoppedAtFileSize(4096, [&] { WriteBigFile(path); });
//     EXPECT_TRUE(stopped);
//     EXPECT_EQ(ReadFile(path), oldContent);
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <functional>

namespace dwtest {

// True when the child was stopped by the limit; false when `write` finished
// without reaching it (or the child could not be started).
inline bool StoppedAtFileSize(std::size_t limitBytes, const std::function<void()>& write) {
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        const rlimit size{rlim_t(limitBytes), rlim_t(limitBytes)};
        ::setrlimit(RLIMIT_FSIZE, &size);
        ::signal(SIGXFSZ, SIG_DFL);
        write();
        ::_exit(0);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
}

}  // namespace dwtest
