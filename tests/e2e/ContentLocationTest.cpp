// The real binary finds its content beside itself, wherever it was copied:
// in an installed layout (bin/digworks with share/digworks/) it runs with no
// build tree in sight, and alone it stops with a line saying what is missing.
#include <gtest/gtest.h>

#include <filesystem>

#include "E2ERun.h"

using e2e::ReadFile;
using e2e::RunDigworks;
using e2e::TempDir;

namespace {
namespace fs = std::filesystem;

// A copy, not a link: the binary must see its own folder, not the build tree's.
std::string CopyBinaryTo(const std::string& folder) {
    fs::create_directories(folder);
    const std::string exe = folder + "/digworks";
    fs::copy_file(DIGWORKS_EXE, exe, fs::copy_options::overwrite_existing);
    return exe;
}

TEST(ContentLocation, InstalledLayoutRunsWithoutTheBuildTree) {
    TempDir dir;
    const std::string exe = CopyBinaryTo(dir / "prefix/bin");
    fs::create_directories(dir / "prefix/share/digworks");
    fs::create_directory_symlink(e2e::TestContent(), dir / "prefix/share/digworks/content");
    fs::create_directory_symlink(DIGWORKS_GENERATED_DIR, dir / "prefix/share/digworks/generated");

    // No --scene: the first scene comes from the settings beside the binary; a step that
    // cannot find the scene or its button would end the run with exit code 3.
    e2e::WriteFile(dir / "run.txt", "wait-scene e2e_tap 1\ntap-object Button\nquit\n");
    const std::string trace = dir / "trace.jsonl";
    const auto run = RunDigworks({"--headless", "--data-dir", dir / "data", "--script", dir / "run.txt", "--trace", trace}, dir,
                                 "", exe);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
    EXPECT_NE(ReadFile(trace).find(R"("ev":"input","finger":0,"kind":"down","x":424.0,"y":288.0)"), std::string::npos) << ReadFile(trace);
}

TEST(ContentLocation, ALoneBinarySaysWhatIsMissing) {
    TempDir dir;
    const std::string exe = CopyBinaryTo(dir / "lone");
    const auto run = RunDigworks({"--headless", "--data-dir", dir / "data", "--quit-after", "0.5"}, dir, "", exe);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("Paths: no game content for the program in " + dir / "lone"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("digworks: no scene to start with: " + dir.path() + "/share/digworks/content/settings.json names none"),
              std::string::npos)
        << run.err;
}

}  // namespace
