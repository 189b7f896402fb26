#pragma once
// A headless engine with the game's real content, plus small scenes of our own
// in tests/game/menus/data/scenes, and helpers to build a UI root and a camera
// and to touch things on screen.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Harness.h"
#include "engine/core/GameObject.h"
#include "engine/core/GameSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRoot.h"
#include "game/GameWiring.h"
#include "game/core/App.h"
#include "game/core/MgrLevel.h"

namespace dwtest {

class MenusFixture : public ::testing::Test {
protected:
    explicit MenusFixture(int width = 1280, int height = 720,
                          std::map<std::string, std::string> overrides = {{"export-model", "Debug"}}) {
        dw::GameSettings::SetOverrides(std::move(overrides));
        dw::Paths::SetContentPath(DIGWORKS_TEST_DATA);
        dw::Resources::SetSearchRoots({std::string(DIGWORKS_TEST_DATA) + "/Resources", std::string(DIGWORKS_CONTENT_DIR) + "/Resources",
                                       dw::Paths::GeneratedPath() + "/Resources"});
        dw::EngineOptions options;
        options.width = width;
        options.height = height;
        options.modules = {&dw::GameWiring()};
        h = std::make_unique<dw::Harness>(options);
        requestedSub = dw::App::Level()->SceneLoadRequested.Subscribe([this](const std::string& s) { requested.push_back(s); });
    }
    ~MenusFixture() override {
        h.reset();
        dw::Paths::SetContentPath("");
        dw::Resources::SetSearchRoots({});
        dw::GameSettings::SetOverrides({});
    }

    dw::Camera* MakeCamera() {
        auto* go = dw::GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        go->transform()->setPosition({0, 0, -10});
        return go->AddComponent<dw::Camera>();
    }
    dw::UIRoot* MakeUIRoot() {
        auto* go = dw::GameObject::Create("UI Root");
        return go->AddComponent<dw::UIRoot>();
    }
    // A finger down and up on a world point of a UI object (virtual pixels under the root).
    void TapUI(dw::Vector3 world, int finger = 0) {
        const dw::Vector2 px = dw::UIRoot::Instance()->WorldToScreen(world);
        dw::Input::InjectFingerDown(finger, px);
        h->Step();
        dw::Input::InjectFingerUp(finger);
        h->Step();
    }
    // A finger down and up on a world point seen by the main camera.
    void TapWorld(dw::Vector3 world, int finger = 0) {
        const dw::Vector3 px = dw::Camera::main()->WorldToScreenPoint(world);
        dw::Input::InjectFingerDown(finger, {px.x, px.y});
        h->Step();
        dw::Input::InjectFingerUp(finger);
        h->Step();
    }
    void PressBack() {
        dw::Input::InjectKeyDown("back");
        h->Step(2);
    }

    std::unique_ptr<dw::Harness> h;
    std::vector<std::string> requested;  // scenes the loader accepted to load, in order
    dw::Subscription requestedSub;
};

}  // namespace dwtest
