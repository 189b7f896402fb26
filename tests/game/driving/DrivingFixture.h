#pragma once
// A headless engine with the game's real content and real Box2D, a trace of
// the run for sounds, and helpers to put a level digger on a track of our own
// (or into a real level), hold fingers on the screen and step physics steps.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/FingerGestures.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/core/GameSettings.h"
#include "engine/app/Harness.h"
#include "game/GameWiring.h"
#include "engine/core/Paths.h"
#include "engine/core/Trace.h"
#include "engine/render/Camera.h"
#include "game/core/App.h"
#include "game/core/MgrData.h"
#include "game/driving/DiggerMove.h"
#include "game/driving/SmothFllowCar.h"
#include "game/driving/WheelsCollder2DEvent.h"

namespace dwtest {

// Counts physics steps, so a test can wait for whole steps rather than frames.
class StepCounter : public dw::Component {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

struct SoundEvent {
    std::string op, clip;
    float gt = 0;  // game seconds
};

class DrivingFixture : public ::testing::Test {
protected:
    explicit DrivingFixture(int width = 1280, int height = 720,
                            std::map<std::string, std::string> overrides = {{"export-model", "Debug"}}) {
        dw::GameSettings::SetOverrides(std::move(overrides));
        dw::Paths::SetContentPath(DIGWORKS_CONTENT_DIR);
        dw::Resources::SetSearchRoots({std::string(DIGWORKS_CONTENT_DIR) + "/Resources", dw::Paths::GeneratedPath() + "/Resources"});
        dw::EngineOptions options;
        options.width = width;
        options.height = height;
        options.modules = {&dw::GameWiring()};
        h = std::make_unique<dw::Harness>(options);
        tracePath = h->dataDir() + "/trace.jsonl";
        dw::Trace::Open(tracePath);
    }
    ~DrivingFixture() override {
        dw::Trace::Close();
        h.reset();
        dw::Paths::SetContentPath("");
        dw::Resources::SetSearchRoots({});
        dw::GameSettings::SetOverrides({});
    }

    // A camera that follows the digger as the levels' does, a touch area on it, the
    // gesture recognizer, and ground through `points` (world units) with the levels' friction.
    void BuildTrack(const std::vector<dw::Vector2>& points) {
        counter = dw::GameObject::Create("steps")->AddComponent<StepCounter>();
        dw::GameObject::Create("FingerGestures")->AddComponent<dw::FingerGestures>();
        auto* cam = dw::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->setPosition({2, 2, -10});
        cam->AddComponent<dw::Camera>();
        auto* follow = cam->AddComponent<dw::SmothFllowCar>();
        follow->leftPos = -1e6f;
        follow->rightPos = 1e6f;
        auto* touch = dw::GameObject::Create("TouchArea");
        touch->transform()->SetParent(cam->transform(), false);
        auto* touchBody = touch->AddComponent<dw::Rigidbody2D>();
        touchBody->setBodyType(dw::RigidbodyType2D::Kinematic);
        touchBody->setSimulated(false);
        auto* box = touch->AddComponent<dw::BoxCollider2D>();
        box->setIsTrigger(true);
        box->setSize({80, 40});
        ground = dw::GameObject::Create("Ground");
        auto* edge = ground->AddComponent<dw::EdgeCollider2D>();
        edge->setFriction(1);
        edge->setPoints(points);
    }

    // A level digger from its template, standing at `at`, given to the child as the
    // jump-in would: on the ground, engine on, touch driving allowed.
    dw::DiggerMove* SpawnDigger(const std::string& body = "车1", dw::Vector3 at = {0, 0, 0}) {
        auto tmpl = dw::Resources::Load<dw::Template>("Prefabs/" + body);
        EXPECT_TRUE(tmpl && tmpl->root()) << body;
        if (!tmpl || !tmpl->root()) return nullptr;
        root = dw::Instantiate(tmpl->root(), at, dw::Quaternion::Identity());
        digger = root->transform()->Find("Car")->gameObject()->GetComponent<dw::DiggerMove>();
        // The jump is not played here: the driver is in the cab from the start.
        if (dw::Transform* jump = root->transform()->Find("JumpIn")) dw::DestroyImmediate(jump->gameObject());
        StepPhysics(3);
        EXPECT_FALSE(landing()->isOpen) << "the digger should stand on the ground";
        digger->isStartController = true;
        digger->_ControllerState = dw::ControllerType::NoneController;
        digger->_state = dw::PlayerAniState::Idle;
        h->Step();
        return digger;
    }

    dw::Rigidbody2D* body() const { return digger->body(); }
    dw::Rigidbody2D* wheel(int i) const { return digger->wheels[size_t(i)]->GetComponent<dw::Rigidbody2D>(); }
    dw::WheelsCollder2DEvent* landing() const { return digger->wheels[0]->GetComponent<dw::WheelsCollder2DEvent>(); }
    float bodyX() const { return digger->G_CarBody->transform()->position().x; }
    // Degrees, -180..180.
    float tilt() const {
        const float z = std::fmod(digger->G_CarBody->transform()->eulerAngles().z, 360.0f);
        return z > 180 ? z - 360 : z;
    }

    // Screen pixels (origin bottom-left) `dx` right of the digger's body, halfway up the screen.
    dw::Vector2 BodyOnScreen(float dx = 0) const {
        const dw::Vector3 s = dw::Camera::main()->WorldToScreenPoint(digger->G_CarBody->transform()->position());
        return {s.x + dx, 360};
    }
    // The digger held in the air, its wheels free to spin: for what the controller does to spinning wheels.
    void LiftIntoTheAir() {
        digger->G_CarBody->transform()->setPosition({bodyX(), 20, 0});
        body()->setConstraints(dw::RigidbodyConstraints2D::FreezeAll);
        StepPhysics(2);
    }
    void SpinWheels(float degreesPerSecond) {
        for (int i = 0; i < 2; ++i) wheel(i)->setAngularVelocity(degreesPerSecond);
    }
    void Down(int finger, dw::Vector2 screen) {
        dw::Input::InjectFingerDown(finger, screen);
        h->Step();
    }
    void Up(int finger) {
        dw::Input::InjectFingerUp(finger);
        h->Step();
    }
    // The right or left edge of the screen, where a child presses to drive that way.
    static dw::Vector2 RightEdge() { return {1200, 360}; }
    static dw::Vector2 LeftEdge() { return {60, 360}; }

    void StepPhysics(int n) {
        const int target = counter->steps + n;
        h->StepUntil([&] { return counter->steps >= target; }, n * 3 + 10);
    }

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
    // What the game asked the audio manager to play.
    std::vector<SoundEvent> Sounds(const std::string& clip) const {
        std::vector<SoundEvent> out;
        for (auto& j : Events("sound")) {
            const std::string op = j.value("op", "");
            if (j.value("clip", "") == clip && (op == "Play" || op == "PlaySound")) out.push_back({op, clip, j.value("gt", 0.0f)});
        }
        return out;
    }

    std::unique_ptr<dw::Harness> h;
    std::string tracePath;
    StepCounter* counter = nullptr;
    dw::GameObject* ground = nullptr;
    dw::GameObject* root = nullptr;
    dw::DiggerMove* digger = nullptr;
};

}  // namespace dwtest
