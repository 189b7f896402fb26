// Where the persistent data, streaming-assets, content and generated folders are.
#include "engine/core/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

using dw::Paths;
namespace fs = std::filesystem;

namespace {

// The environment and the path overrides belong to the whole process, so the fixture puts both
// back after each test; otherwise a folder set in one test would leak into the next one's
// defaults.
class PathsTest : public ::testing::Test {
protected:
    // Only variables that are set get an entry. The value is copied into a string because the
    // pointer getenv returns may go stale once a test calls setenv.
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"})
            if (const char* v = std::getenv(name)) saved_.emplace_back(name, v);
    }
    // XDG_DATA_HOME is removed before the saved values go back: if it was not set at the start it
    // has no entry in saved_, and the loop alone would leave the test's value behind.
    void TearDown() override {
        ::unsetenv("XDG_DATA_HOME");
        for (const auto& [name, value] : saved_) ::setenv(name.c_str(), value.c_str(), 1);
        // Clearing the overrides brings back the defaults that the other tests compare against.
        Paths::SetPersistentDataPath("");
        Paths::SetStreamingAssetsPath("");
        Paths::SetGeneratedPath("");
        Paths::SetContentPath("");
    }
    std::vector<std::pair<std::string, std::string>> saved_;
    dwtest::TempDir dir;
};

TEST_F(PathsTest, PersistentDataFollowsXdgAndIsCreated) {
    ::setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
    // An absolute XDG_DATA_HOME is taken as the base and gets the game's own folder name appended.
    EXPECT_EQ(Paths::PersistentDataPath(), dir / "xdg/digworks");
    // The test makes no such folder itself; asking for the path is what creates it.
    EXPECT_TRUE(dw::Files::DirectoryExists(dir / "xdg/digworks"));

    // Without XDG_DATA_HOME (or with a relative one) it lives under the home folder.
    ::setenv("HOME", (dir / "home").c_str(), 1);
    for (const char* xdg : {"", "relative/data"}) {
        ::setenv("XDG_DATA_HOME", xdg, 1);
        EXPECT_EQ(Paths::PersistentDataPath(), dir / "home/.local/share/digworks") << xdg;
    }
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Paths::PersistentDataPath(), dir / "home/.local/share/digworks");
    EXPECT_TRUE(dw::Files::DirectoryExists(dir / "home/.local/share/digworks"));
}

TEST_F(PathsTest, SettersOverrideAndEmptyRestoresTheDefault) {
    // The trailing slash is dropped from the answer, so callers can append "/name" without
    // doubling it.
    Paths::SetPersistentDataPath(dir / "data/");
    EXPECT_EQ(Paths::PersistentDataPath(), dir / "data");
    EXPECT_TRUE(dw::Files::DirectoryExists(dir / "data"));

    EXPECT_EQ(Paths::GeneratedPath(), DIGWORKS_GENERATED_DIR);
    EXPECT_EQ(Paths::ContentPath(), DIGWORKS_CONTENT_DIR);
    // With no override of its own, the streaming folder is derived from the generated one.
    EXPECT_EQ(Paths::StreamingAssetsPath(), std::string(DIGWORKS_GENERATED_DIR) + "/StreamingAssets");

    // The streaming folder follows a moved generated folder unless it was set itself.
    Paths::SetGeneratedPath(dir / "gen");
    EXPECT_EQ(Paths::StreamingAssetsPath(), dir / "gen/StreamingAssets");
    Paths::SetStreamingAssetsPath(dir / "stream");
    EXPECT_EQ(Paths::StreamingAssetsPath(), dir / "stream");
    // Both overrides are cleared, and the answer is the built-in default again: a cleared
    // streaming override goes back to following the generated folder, whatever it was set to
    // before.
    Paths::SetStreamingAssetsPath("");
    Paths::SetGeneratedPath("");
    EXPECT_EQ(Paths::StreamingAssetsPath(), std::string(DIGWORKS_GENERATED_DIR) + "/StreamingAssets");

    Paths::SetContentPath(dir / "content");
    EXPECT_EQ(Paths::ContentPath(), dir / "content");
    // Once the override is gone the environment is read anew, so the answer moves from data to
    // xdg/digworks.
    Paths::SetPersistentDataPath("");
    ::setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
    EXPECT_EQ(Paths::PersistentDataPath(), dir / "xdg/digworks");
}

TEST_F(PathsTest, TheTestProgramFindsItsBuildTree) {
    // /proc/self/exe is Linux's link to the running program. canonical resolves links, so
    // ExecutableDirectory has to return the resolved folder too.
    EXPECT_EQ(Paths::ExecutableDirectory(), fs::canonical("/proc/self/exe").parent_path().string());
    // Starts from the test program's own folder, so this passes only if the real build wrote a
    // build tree file there or above it, naming the same folders that were compiled in.
    const auto found = Paths::FindContentFolders(Paths::ExecutableDirectory());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->content, DIGWORKS_CONTENT_DIR);
    EXPECT_EQ(found->generated, DIGWORKS_GENERATED_DIR);
}

// Content is looked up from the program's folder: the installed layout first,
// then the nearest build tree above it.
class ContentFoldersTest : public PathsTest {
protected:
    void SetUp() override {
        PathsTest::SetUp();
        // Messages are joined with a newline after each, so a test can compare the whole log at
        // once and an empty string means nothing was reported.
        listener_ = dw::Log::OnMessage.Subscribe([this](const std::string& message, const std::string&, dw::LogType) { log_ += message + "\n"; });
        dw::Log::SetPrintToStderr(false);
    }
    void TearDown() override {
        dw::Log::SetPrintToStderr(true);
        // The listener goes before the base class clears the paths, so nothing logged after this
        // point reaches log_.
        listener_.reset();
        PathsTest::TearDown();
    }
    void Make(const std::string& folder) { fs::create_directories(dir / folder); }
    void Write(const std::string& file, const std::string& text) {
        fs::create_directories(fs::path(dir / file).parent_path());
        // A failed ASSERT in a helper returns from the helper only; the test that called it runs
        // on and is marked failed.
        ASSERT_TRUE(dw::Files::WriteAllText(dir / file, text));
    }
    std::string log_;
    // Declared after log_ and so destroyed before it: the handler writes to log_ and must not
    // outlive it.
    dw::Subscription listener_;
};

TEST_F(ContentFoldersTest, InstalledLayoutBesideTheProgram) {
    Make("usr/bin");
    Make("usr/share/digworks/content");
    Make("usr/share/digworks/generated");
    // A build tree further up does not win over the installed layout.
    Write(Paths::kBuildTreeFile, "content /elsewhere/content\ngenerated /elsewhere/generated\n");
    // A plain path, a trailing slash and a ".." must all lead to the same clean result, with no
    // ".." left in the returned folders.
    for (const std::string& exeDir : {dir / "usr/bin", dir / "usr/bin/", dir / "usr/share/../bin"}) {
        const auto found = Paths::FindContentFolders(exeDir);
        ASSERT_TRUE(found) << exeDir;
        EXPECT_EQ(found->content, dir / "usr/share/digworks/content") << exeDir;
        EXPECT_EQ(found->generated, dir / "usr/share/digworks/generated") << exeDir;
    }
    EXPECT_EQ(log_, "");
}

TEST_F(ContentFoldersTest, NearestBuildTreeAboveTheProgram) {
    Make("build/app");
    Make("build/tests/tools/atlas");
    Make("build/sub/build/tests");
    // Covers the file format: comments and blank lines are skipped, a value may contain spaces, a
    // carriage return before the newline is dropped, and a relative folder counts from the file's
    // own folder, so gen/../generated becomes build/generated.
    Write("build/" + std::string(Paths::kBuildTreeFile),
          "# comment\n\ncontent /src/my content\r\ngenerated gen/../generated\n");
    // The two entries may come in either order.
    Write("build/sub/build/" + std::string(Paths::kBuildTreeFile), "generated /other/generated\ncontent /other/content\n");
    // The search begins in the given folder itself and climbs. From build/tests/tools/atlas it
    // goes up three levels to build, while from build/sub/build/tests it stops at build/sub/build
    // and never gets to the outer file.
    struct Case {
        std::string exeDir, content, generated;
    } cases[] = {
        {"build", "/src/my content", dir / "build/generated"},
        {"build/app", "/src/my content", dir / "build/generated"},
        {"build/tests/tools/atlas", "/src/my content", dir / "build/generated"},
        {"build/sub/build/tests", "/other/content", "/other/generated"},
    };
    for (const Case& c : cases) {
        const auto found = Paths::FindContentFolders(dir / c.exeDir);
        ASSERT_TRUE(found) << c.exeDir;
        EXPECT_EQ(found->content, c.content) << c.exeDir;
        EXPECT_EQ(found->generated, c.generated) << c.exeDir;
    }
    EXPECT_EQ(log_, "");
}

TEST_F(ContentFoldersTest, NothingFoundOrABrokenBuildTreeFile) {
    // A share/digworks without content is not an installed game.
    Make("opt/bin");
    Make("opt/share/digworks/generated");
    // Finding nothing is an ordinary answer and logs nothing, unlike a build tree file that exists
    // but can't be used.
    EXPECT_FALSE(Paths::FindContentFolders(dir / "opt/bin"));
    EXPECT_FALSE(Paths::FindContentFolders(""));
    EXPECT_EQ(log_, "");

    const std::string file = dir / ("build/" + std::string(Paths::kBuildTreeFile));
    struct Case {
        std::string text, logged;
    } cases[] = {
        {"content /c\n", file + ": names no generated folder"},
        {"generated /g\n", file + ": names no content folder"},
        {"content /c\ngenerated\n", file + ":2: expected \"content DIR\" or \"generated DIR\", got \"generated\""},
        {"contents /c\ngenerated /g\n", file + ":1: expected \"content DIR\" or \"generated DIR\", got \"contents /c\""},
    };
    Make("build/app");
    for (const Case& c : cases) {
        // Each round overwrites the same file, so the log must start empty for the exact
        // comparison below.
        log_.clear();
        Write("build/" + std::string(Paths::kBuildTreeFile), c.text);
        EXPECT_FALSE(Paths::FindContentFolders(dir / "build/app")) << c.text;
        EXPECT_EQ(log_, "Paths: " + c.logged + "\n") << c.text;
    }
}

}  // namespace
