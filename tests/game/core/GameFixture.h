#pragma once
// A headless engine with the game's real content, plus small test scenes of
// our own in tests/game/core/data/scenes.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Harness.h"
#include "engine/core/GameSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "game/GameWiring.h"

namespace dwtest {

class GameFixture : public ::testing::Test {
protected:
    explicit GameFixture(std::map<std::string, std::string> overrides = {{"export-model", "Debug"}}) {
        dw::GameSettings::SetOverrides(std::move(overrides));
        // Scenes come from our test folder; resources from it first, then the game's own.
        dw::Paths::SetContentPath(DIGWORKS_TEST_DATA);
        dw::Resources::SetSearchRoots({std::string(DIGWORKS_TEST_DATA) + "/Resources", std::string(DIGWORKS_CONTENT_DIR) + "/Resources",
                                       dw::Paths::GeneratedPath() + "/Resources"});
        dw::EngineOptions options;
        options.modules = {&dw::GameWiring()};
        h = std::make_unique<dw::Harness>(options);
    }
    ~GameFixture() override {
        h.reset();
        dw::Paths::SetContentPath("");
        dw::Resources::SetSearchRoots({});
        dw::GameSettings::SetOverrides({});
    }
    std::unique_ptr<dw::Harness> h;
};

}  // namespace dwtest
