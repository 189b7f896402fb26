// DIGWORKS_CONTENT_DIR: a run reads its scenes, settings and resources from
// the folder it names, and the next engine without it goes back to the
// built-in content.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/Harness.h"
#include "engine/core/ContentOverride.h"
#include "engine/core/GameSettings.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"

using namespace dw;

namespace {

class ContentDir : public ::testing::Test {
protected:
    // Runs after a failed ASSERT too, so the variable cannot leak into the next test of the same
    // process.
    void TearDown() override { unsetenv(ContentOverride::kVariable); }
};

TEST_F(ContentDir, PointsScenesSettingsAndResourcesAtTheFolder) {
    // Read before the variable is set, to have the built-in path to compare with afterwards.
    const std::string builtIn = Paths::ContentPath();
    setenv(ContentOverride::kVariable, DIGWORKS_TEST_DATA, 1);
    {
        // The variable has to be set before the engine starts. The inner block ends this engine's
        // life before the variable is cleared and the second one is built.
        Harness h;
        EXPECT_EQ(Paths::ContentPath(), DIGWORKS_TEST_DATA);
        EXPECT_EQ(ContentOverride::directory(), DIGWORKS_TEST_DATA);
        ASSERT_FALSE(Resources::SearchRoots().empty());
        EXPECT_EQ(Resources::SearchRoots()[0], std::string(DIGWORKS_TEST_DATA) + "/Resources");
        // The generated resources keep their place behind the override; only the first root moves
        // to the folder.
        EXPECT_EQ(Resources::SearchRoots()[1], Paths::GeneratedPath() + "/Resources");
        EXPECT_EQ(GameSettings::FirstScene(), "e2e_tap") << "settings are read from the folder";
        EXPECT_TRUE(h.LoadScene("e2e_tap"));
    }
    unsetenv(ContentOverride::kVariable);
    Harness h;
    EXPECT_EQ(Paths::ContentPath(), builtIn);
    // An empty directory() means that no override is in force.
    EXPECT_TRUE(ContentOverride::directory().empty());
    EXPECT_EQ(Resources::SearchRoots()[0], builtIn + "/Resources");
    EXPECT_NE(GameSettings::FirstScene(), "e2e_tap");
    // The test scene is known only through the folder, so finding it here would mean the first
    // engine's override had stayed behind.
    EXPECT_FALSE(SceneManager::SceneExists("e2e_tap"));
}

TEST_F(ContentDir, AFolderThatIsNotThereIsReportedAndIgnored) {
    const std::string builtIn = Paths::ContentPath();
    setenv(ContentOverride::kVariable, "/nonexistent/content", 1);
    Harness h;
    EXPECT_TRUE(h.LogContains("DIGWORKS_CONTENT_DIR=/nonexistent/content is not a folder; using the built-in content"));
    EXPECT_EQ(Paths::ContentPath(), builtIn);
}

}  // namespace
