#pragma once
// A headless engine with the game's real content (scenes, templates, art,
// sounds), a trace of the run for sounds and scene requests, and helpers to
// build small workshop scenes and to touch objects through the input module.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/Harness.h"
#include "engine/core/GameObject.h"
#include "engine/core/GameSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/GameWiring.h"

namespace dwtest {

struct SoundEvent {
    std::string op, clip;
    float gt = 0;  // game seconds
};

class WorkshopFixture : public ::testing::Test {
protected:
    WorkshopFixture() {
        dw::GameSettings::SetOverrides({{"export-model", "Debug"}});
        dw::Paths::SetContentPath(DIGWORKS_CONTENT_DIR);
        dw::Resources::SetSearchRoots({std::string(DIGWORKS_CONTENT_DIR) + "/Resources", dw::Paths::GeneratedPath() + "/Resources"});
        dw::EngineOptions options;
        options.modules = {&dw::GameWiring()};
        h = std::make_unique<dw::Harness>(options);
        tracePath = h->dataDir() + "/trace.jsonl";
        dw::Trace::Open(tracePath);
    }
    ~WorkshopFixture() override {
        dw::Trace::Close();
        h.reset();
        dw::Paths::SetContentPath("");
        dw::Resources::SetSearchRoots({});
        dw::GameSettings::SetOverrides({});
    }

    // Every traced event of a kind, in order.
    std::vector<nlohmann::json> Events(const std::string& ev) const {
        std::vector<nlohmann::json> out;
        std::ifstream in(tracePath);
        std::string line;
        while (std::getline(in, line)) {
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (!j.is_discarded() && j.value("ev", "") == ev) out.push_back(j);
        }
        return out;
    }
    // What the game asked the audio manager to play (not the sources' own events).
    std::vector<SoundEvent> Sounds(const std::string& clip) const {
        std::vector<SoundEvent> out;
        for (auto& j : Events("sound")) {
            const std::string op = j.value("op", "");
            if (j.value("clip", "") == clip && (op == "Play" || op == "PlaySound"))
                out.push_back({op, clip, j.value("gt", 0.0f)});
        }
        return out;
    }

    // A part as the menus make it: a weightless body with a trigger hit collider and the part's picture.
    static dw::GameObject* Part(const std::string& name, dw::Vector3 pos, const std::string& sprite = {}) {
        auto* go = dw::GameObject::Create(name);
        go->transform()->setPosition(pos);
        auto* rb = go->AddComponent<dw::Rigidbody2D>();
        rb->setGravityScale(0);
        auto* c = go->AddComponent<dw::CircleCollider2D>();
        c->setIsTrigger(true);
        c->setRadius(0.3f);
        auto* r = go->AddComponent<dw::SpriteRenderer>();
        if (!sprite.empty()) r->setSprite(dw::Sprite::Load(sprite));
        return go;
    }

    // Screen pixels (bottom-left origin) of a world point under the main camera.
    static dw::Vector2 Screen(dw::Vector3 world) {
        dw::Camera* cam = dw::Camera::main();
        if (!cam) return {};
        dw::Vector3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // The middle of what an object draws, in world units.
    static dw::Vector3 Centre(dw::GameObject* go) {
        auto* r = go->GetComponent<dw::SpriteRenderer>();
        if (!r) return go->transform()->position();
        dw::Vector3 c = r->bounds().center();
        return {c.x, c.y, 0};
    }

    // Presses `part` where it is drawn, drags it so its pivot lands on `pivotTarget`
    // (world units) over `frames` frames, holds a few frames there and lets go.
    void Drag(dw::GameObject* part, dw::Vector3 pivotTarget, int finger = 0, int frames = 20) {
        const dw::Vector3 from = Centre(part);
        const dw::Vector3 to = from + (pivotTarget - part->transform()->position());
        dw::Input::InjectFingerDown(finger, Screen(from));
        h->Step();
        for (int i = 1; i <= frames; ++i) {
            dw::Input::InjectFingerMove(finger, Screen(dw::Vector3::Lerp(from, to, float(i) / frames)));
            h->Step();
        }
        h->Step(5);
        dw::Input::InjectFingerUp(finger);
        h->Step();
    }

    std::unique_ptr<dw::Harness> h;
    std::string tracePath;
};

}  // namespace dwtest
