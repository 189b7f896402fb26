// Every scene and resource the game ships reads without a warning or an
// error, and the lint itself catches the mistakes content authors make.
#include <gtest/gtest.h>

#include <string>

#include "ContentLint.h"
#include "engine/app/Harness.h"
#include "engine/core/GameSettings.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "game/GameWiring.h"

namespace {

// Gives LintContent the running engine and game wiring it needs, and undoes the process-wide
// settings afterwards, including the path and search roots that LintContent changes.
class ContentLintTest : public ::testing::Test {
protected:
    ContentLintTest() {
        dw::GameSettings::SetOverrides({{"export-model", "Debug"}});
        dw::EngineOptions options;
        options.modules = {&dw::GameWiring()};
        h = std::make_unique<dw::Harness>(options);
    }
    ~ContentLintTest() override {
        // The engine goes down while its paths and settings are still in place. Left to the
        // member's own destruction, it would go only after they were reset.
        h.reset();
        dw::Paths::SetContentPath("");
        dw::Resources::SetSearchRoots({});
        dw::GameSettings::SetOverrides({});
    }
    std::unique_ptr<dw::Harness> h;
};

// Each entry starts on a new line, so the list prints below the failure message.
std::string Lines(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += "\n  " + l;
    return all;
}

TEST_F(ContentLintTest, EverySceneAndResourceOfTheGameReadsCleanly) {
    const dwtest::LintResult r = dwtest::LintContent(DIGWORKS_CONTENT_DIR);
    // The lower bounds keep a wrong or empty folder from passing, since it would yield no problems
    // either.
    EXPECT_GE(r.scenes, 6);
    EXPECT_GE(r.resources, 60);
    EXPECT_TRUE(r.problems.empty()) << r.problems.size() << " problem(s):" << Lines(r.problems);
}

TEST_F(ContentLintTest, CatchesAMisspelledFieldComponentAndBoundMethodAndAMalformedFile) {
    const dwtest::LintResult r = dwtest::LintContent(std::string(DIGWORKS_TEST_DATA) + "/bad");
    EXPECT_EQ(r.scenes, 1);
    // Files are counted before they are parsed, so Broken.json counts beside Bad.json.
    EXPECT_EQ(r.resources, 2);
    auto has = [&](const std::string& fragment) {
        for (const auto& p : r.problems)
            if (p.find(fragment) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("bad.json: Truck: SpriteRenderer.sortingOder: unknown field")) << Lines(r.problems);
    EXPECT_TRUE(has("bad.json: Sky: SpriteRendrer: unknown component type")) << Lines(r.problems);
    EXPECT_TRUE(has("bad.json: Buttons/Start: UIEventListener.onClick: 'TweenPosition' has no method 'PlayFoward'"))
        << Lines(r.problems);
    EXPECT_TRUE(has("Prefabs/Bad.json: Wheel: CircleCollider2D.raduis: unknown field")) << Lines(r.problems);
    EXPECT_TRUE(has("Prefabs/Broken.json: not valid JSON")) << Lines(r.problems);
    // Five mistakes must give exactly five lines. Broken.json, for example, is skipped after its
    // parse error and not reported again as failing to load.
    EXPECT_EQ(r.problems.size(), 5u) << Lines(r.problems);
}

}  // namespace
