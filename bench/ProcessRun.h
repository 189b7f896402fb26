#pragma once
// Runs build/app/digworks as a fresh process, as a player starts it, for the
// start-up and memory benchmarks: its peak resident memory comes from the
// kernel when it exits, and what it measured itself from its --stats file.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace bench {

namespace fs = std::filesystem;

// DIGWORKS_BIN, or app/digworks beside this benchmark's folder in the build.
inline std::string Digworks() {
    if (const char* env = std::getenv("DIGWORKS_BIN"); env && *env) return env;
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return (self.parent_path().parent_path() / "app" / "digworks").string();
}

inline int64_t MonotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// A folder of its own for one run's save, script and figures, removed afterwards.
struct RunDir {
    fs::path path;
    RunDir() {
        char tmpl[] = "/tmp/digworks-bench-XXXXXX";
        if (const char* made = mkdtemp(tmpl)) path = made;
    }
    ~RunDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
};

struct Run {
    int exitCode = -1;
    double peakMB = 0;          // the kernel's peak resident size of the process
    double firstFrameMs = 0;    // from starting the process to the end of its first frame
    double exitMs = 0;          // from starting the process to its exit
    std::vector<nlohmann::json> stats;  // the --stats lines
    std::string error;          // non-empty: the run failed
};

// withStats false: for an older build that has no --stats (only the exit time and the peak are known).
inline Run RunDigworks(const std::string& binary, std::vector<std::string> args, const RunDir& dir, bool window,
                       bool withStats = true) {
    Run run;
    const std::string statsFile = dir / "stats.jsonl";
    args.insert(args.end(), {"--data-dir", dir / "data"});
    if (withStats) args.insert(args.end(), {"--stats", statsFile});
    if (!window) args.insert(args.begin(), "--headless");
    std::vector<char*> argv;
    std::string program = binary;
    argv.push_back(program.data());
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    const int64_t start = MonotonicNs();
    const pid_t pid = fork();
    if (pid < 0) {
        run.error = "cannot start a process";
        return run;
    }
    if (pid == 0) {
        // Its log lines would drown the benchmark's table.
        if (FILE* devnull = std::fopen("/dev/null", "w")) {
            dup2(fileno(devnull), STDOUT_FILENO);
            dup2(fileno(devnull), STDERR_FILENO);
        }
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) < 0) {
        run.error = "lost the process";
        return run;
    }
    run.exitMs = double(MonotonicNs() - start) / 1e6;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.peakMB = double(usage.ru_maxrss) / 1024.0;  // kB on Linux
    std::ifstream in(statsFile);
    for (std::string line; std::getline(in, line);) {
        auto doc = nlohmann::json::parse(line, nullptr, false);
        if (doc.is_object()) run.stats.push_back(std::move(doc));
    }
    for (const auto& s : run.stats)
        if (s.value("event", "") == "first_frame") {
            run.firstFrameMs = double(s.value("clock_ns", int64_t(0)) - start) / 1e6;
            break;
        }
    if (run.exitCode != 0) run.error = binary + " exited with " + std::to_string(run.exitCode);
    else if (withStats && run.stats.empty()) run.error = binary + " wrote no --stats figures (too old a build?)";
    return run;
}

// The --stats lines of one event (and scene, when given).
inline std::vector<nlohmann::json> Events(const Run& run, const std::string& event, const std::string& scene = {}) {
    std::vector<nlohmann::json> out;
    for (const auto& s : run.stats)
        if (s.value("event", "") == event && (scene.empty() || s.value("scene", "") == scene)) out.push_back(s);
    return out;
}

inline bool HasDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

inline void WriteFile(const std::string& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

}  // namespace bench
