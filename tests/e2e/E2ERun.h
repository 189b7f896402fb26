#pragma once
// Runs the real digworks binary for end-to-end tests: in a fresh temporary
// folder, with the test scenes of this folder as its content, capturing its
// exit code, output and the files it writes.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace e2e {

struct RunResult {
    int exitCode = -1;  // 128 + signal when it was killed
    std::string out, err;
};

// A temporary folder, removed with everything in it when this goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// The content folder the binary is pointed at (tests/e2e/data).
std::string TestContent();

// Runs `digworks args...` with DIGWORKS_CONTENT_DIR set to `contentDir` (none when empty)
// and waits for it to end; output goes through files in `scratch`. `exe` is the
// binary of the build tree unless given.
RunResult RunDigworks(const std::vector<std::string>& args, const TempDir& scratch,
                      const std::string& contentDir = TestContent(), const std::string& exe = DIGWORKS_EXE);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);
// Removes and recreates a folder, so two runs can start from the same empty data folder.
void FreshDir(const std::string& path);

// The events of a trace (one JSON object a line) whose "ev" is `ev`, in order.
std::vector<nlohmann::json> Events(const std::string& trace, const std::string& ev);
// Replaces every `from` in `s` with `to` (a script template's placeholders).
void Replace(std::string& s, const std::string& from, const std::string& to);

// Script lines: a finger drags the level map along to show the levels further on, and lets go.
std::string DragTheMapAlong();
// Script lines: a child's finger on the right of the screen, low (where no ore stands), held for
// 1.5 s and lifted, `count` times (a prop's landing hands the digger back rolling free, and a held
// finger does not drive it on).
std::string Presses(int count);

}  // namespace e2e
