/*
 * Starts the digworks binary as a child process, waits for it to end and hands back its exit code
 * and output, with helpers to prepare scripts and read traces. A test typically writes a script
 * with WriteFile, calls RunDigworks, reads the trace with ReadFile and filters it with Events. The
 * output files lie in the scratch folder under fixed names, so runs that share a folder have to
 * follow one another, each overwriting the last one's output.
 */
#include "E2ERun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace e2e {
namespace fs = std::filesystem;

TempDir::TempDir() {
    // mkdtemp replaces the X's in place, so it needs a writable buffer. If it fails, path_ stays
    // empty and the destructor removes nothing.
    std::string pattern = (fs::temp_directory_path() / "digworks-e2e-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) path_ = made;
}

TempDir::~TempDir() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
}

std::string TestContent() { return DIGWORKS_TEST_DATA; }

RunResult RunDigworks(const std::vector<std::string>& args, const TempDir& scratch, const std::string& contentDir,
                      const std::string& exe) {
    RunResult result;
    const std::string outFile = scratch / "stdout.txt", errFile = scratch / "stderr.txt";

    std::vector<std::string> argStrings{exe};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into argStrings, so that vector has to be complete before this loop and live
    // until the spawn; envStrings and envp follow the same rule.
    for (auto& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);

    // The parent's environment, without a content folder of its own, plus ours.
    std::vector<std::string> envStrings;
    // 21 is the length of the name with its equals sign, so a longer variable name with the same
    // beginning is kept.
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "DIGWORKS_CONTENT_DIR=", 21) != 0) envStrings.emplace_back(*e);
    if (!contentDir.empty()) envStrings.push_back("DIGWORKS_CONTENT_DIR=" + contentDir);
    std::vector<char*> envp;
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Files rather than pipes: the child cannot block on a full pipe while the parent only waits
    // for it.
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number instead of setting errno. The exit code stays at -1
    // here.
    if (spawned != 0) {
        result.err = std::string("cannot start ") + argv[0] + ": " + std::strerror(spawned);
        return result;
    }
    int status = 0;
    // A signal to the parent can interrupt the wait, which is then simply repeated.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status)) result.exitCode = 128 + WTERMSIG(status);
    result.out = ReadFile(outFile);
    result.err = ReadFile(errFile);
    return result;
}

// A file that cannot be opened reads as an empty string, so callers see missing output as no
// output.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

void FreshDir(const std::string& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
    fs::create_directories(path, ec);
}

// Takes the text of the trace, not its path, and silently skips lines that are not JSON.
std::vector<nlohmann::json> Events(const std::string& trace, const std::string& ev) {
    std::vector<nlohmann::json> out;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.value("ev", "") == ev) out.push_back(j);
    }
    return out;
}

void Replace(std::string& s, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that contains the placeholder
    // is not replaced again.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
}

std::string DragTheMapAlong() { return "down 0 1100 400\nmove 0 900 400\nmove 0 700 400\nmove 0 500 400\nup 0\nwait 1\n"; }

std::string Presses(int count) {
    std::string out;
    // Each press takes 1.5 s of game time, so 60 of them fill 90 s.
    for (int i = 0; i < count; ++i) out += "down 0 1200 650\nwait 1.5\nup 0\n";
    return out;
}

}  // namespace e2e
