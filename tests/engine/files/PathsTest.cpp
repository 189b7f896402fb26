// Where the persistent data, streaming-assets, content and generated folders are.
#include "engine/core/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/TempDir.h"
#include "engine/core/Files.h"

using dw::Paths;

namespace {

class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"})
            if (const char* v = std::getenv(name)) saved_.emplace_back(name, v);
    }
    void TearDown() override {
        ::unsetenv("XDG_DATA_HOME");
        for (const auto& [name, value] : saved_) ::setenv(name.c_str(), value.c_str(), 1);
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
    EXPECT_EQ(Paths::PersistentDataPath(), dir / "xdg/digworks");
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
    Paths::SetPersistentDataPath(dir / "data/");
    EXPECT_EQ(Paths::PersistentDataPath(), dir / "data");
    EXPECT_TRUE(dw::Files::DirectoryExists(dir / "data"));

    EXPECT_EQ(Paths::GeneratedPath(), DIGWORKS_GENERATED_DIR);
    EXPECT_EQ(Paths::ContentPath(), DIGWORKS_CONTENT_DIR);
    EXPECT_EQ(Paths::StreamingAssetsPath(), std::string(DIGWORKS_GENERATED_DIR) + "/StreamingAssets");

    // The streaming folder follows a moved generated folder unless it was set itself.
    Paths::SetGeneratedPath(dir / "gen");
    EXPECT_EQ(Paths::StreamingAssetsPath(), dir / "gen/StreamingAssets");
    Paths::SetStreamingAssetsPath(dir / "stream");
    EXPECT_EQ(Paths::StreamingAssetsPath(), dir / "stream");
    Paths::SetStreamingAssetsPath("");
    Paths::SetGeneratedPath("");
    EXPECT_EQ(Paths::StreamingAssetsPath(), std::string(DIGWORKS_GENERATED_DIR) + "/StreamingAssets");

    Paths::SetContentPath(dir / "content");
    EXPECT_EQ(Paths::ContentPath(), dir / "content");
    Paths::SetPersistentDataPath("");
    ::setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
    EXPECT_EQ(Paths::PersistentDataPath(), dir / "xdg/digworks");
}

}  // namespace
