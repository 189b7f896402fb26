#include "game/driving/DiggerMove.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/FingerGestures.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/app/ScriptProbe.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UIEventSystem.h"
#include "game/common/Collider2DEvent.h"
#include "game/core/App.h"
#include "game/driving/DiggerParts.h"
#include "game/driving/WheelsCollder2DEvent.h"
#include "game/services/MgrAudio.h"

namespace dw {


// What a script's probe tells about the digger: who drives it and what the driver does.
void DiggerMove::RegisterProbeFacts() {
    ScriptProbe::AddFacts("DiggerMove", [](const Component& c, nlohmann::json& line) {
        const auto& d = static_cast<const DiggerMove&>(c);
        line["_ControllerState"] = NameOf(d._ControllerState);
        line["_state"] = NameOf(d._state);
    });
}


namespace {
constexpr float kHandbrakeSpeed = 250;  // degrees per second: a reversal faster than this brakes
constexpr float kMaxWheelSpeed = 400;   // degrees per second: above it the wheels get no torque
constexpr float kUprightTorque = 1000;  // N·m
constexpr float kWheelLiftStep = 0.01f;

Rigidbody2D* BodyOf(const Ref<GameObject>& o) { return o ? o->GetComponent<Rigidbody2D>() : nullptr; }

float Wrap360(float degrees) {
    float z = std::fmod(degrees, 360.0f);
    return z < 0 ? z + 360 : z;
}
}  // namespace

DiggerMove::DiggerMove() = default;

Rigidbody2D* DiggerMove::body() const { return BodyOf(G_CarBody); }

template <class F> void DiggerMove::ForEachWheelBody(F&& f) {
    for (const auto& w : wheels)
        if (Rigidbody2D* rb = BodyOf(w)) f(*rb);
}

void DiggerMove::OnEnable() {
    // Subscriptions owned by this component: ended when it is disabled, and with it in any case.
    fingerDown_ = FingerGestures::OnFingerDown.Connect(this, [this](int f, Vector2 p) { OnFingerDown(f, p); });
    fingerUp_ = FingerGestures::OnFingerUp.Connect(this, [this](int f, Vector2 p, float held) { OnFingerUp(f, p, held); });
}

void DiggerMove::OnDisable() {
    fingerDown_.Disconnect();
    fingerUp_.Disconnect();
}

void DiggerMove::Start() {
    InitVehicle();
    if (!G_CarBodyCollider) {
        App::LogWarning("DiggerMove on \"" + name() + "\": no G_CarBodyCollider; the stuck recovery is off");
        return;
    }
    Collider2DEvent* relay = Collider2DEvent::Get(G_CarBodyCollider.get());
    relay->Event_ColliderStay2D.Connect(this, [this](GameObject*, const Collision2D& c) { OnBodyContactStay(c); });
    relay->Event_ColliderExit2D.Connect(this, [this](GameObject*, const Collision2D& c) { OnBodyContactExit(c); });
}

void DiggerMove::InitVehicle() {
    driveTorque = 0;
    dircation = 0;
    isLeft = isRight = false;

    GameObject* driver = DiggerParts::Find(gameObject(), "Player_Animator");
    playerAnimator = driver ? driver->GetComponent<Animator>() : nullptr;
    if (!playerAnimator) App::LogWarning("DiggerMove: no \"Player_Animator\" with an Animator; the driver does not move");
    centerPoint = DiggerParts::Find(gameObject(), "CenterPoint");
    if (!centerPoint) App::LogWarning("DiggerMove: no \"CenterPoint\"; the wheel travel is not limited");

    Rigidbody2D* rb = body();
    if (!rb) App::LogError("DiggerMove on \"" + name() + "\": G_CarBody has no Rigidbody2D; the digger cannot move");
    if (rb && G_Centerofmass) rb->setCenterOfMass(G_Centerofmass->transform()->localPosition().xy());

    wheelsRadius.assign(wheels.size(), 0);
    for (size_t i = 0; i < wheels.size(); ++i) {
        const CircleCollider2D* circle = wheels[i] ? wheels[i]->GetComponent<CircleCollider2D>() : nullptr;
        if (circle) wheelsRadius[i] = circle->radius();
        else App::LogWarning("DiggerMove: wheel " + std::to_string(i) + " has no CircleCollider2D; it is not driven");
    }

    if (toolIndex >= 0 && toolIndex < int(toolsArray.size()) && toolsArray[size_t(toolIndex)]) {
        currentTool = toolsArray[size_t(toolIndex)];
        currentTool->SetActive(true);
    } else {
        App::LogWarning("DiggerMove: no tool at toolIndex " + std::to_string(toolIndex) + " in toolsArray");
    }
    _ControllerState = ControllerType::NoneController;
}

void DiggerMove::Update() {
    playerStateInfo = playerAnimator ? playerAnimator->GetCurrentAnimatorStateInfo(0) : AnimatorStateInfo{};
    UpdateWheelTravel();
    KeepUpright();
    UpdateDriverAnimation();
    ApplyController();
    CheckHandbrake();
}

void DiggerMove::UpdateWheelTravel() {
    if (!centerPoint || !G_CarBody) return;
    const float centre = centerPoint->transform()->localPosition().y;
    for (const auto& w : wheels) {
        if (!w) continue;
        Transform* wheel = w->transform();
        wheelLift = centre - wheel->localPosition().y;
        if (wheelLift <= upOffest) {
            Transform* b = G_CarBody->transform();
            b->setLocalPosition(b->localPosition() + Vector3(0, kWheelLiftStep, 0));
        } else if (wheelLift >= downOffest) {
            wheel->setLocalPosition(wheel->localPosition() + Vector3(0, kWheelLiftStep, 0));
        }
    }
}

void DiggerMove::KeepUpright() {
    Rigidbody2D* rb = body();
    if (!rb) return;
    const float z = Wrap360(G_CarBody->transform()->localEulerAngles().z);
    if (z > 60 && z < 150) rb->AddTorque(-kUprightTorque);
    if (z > 250 && z < 300) rb->AddTorque(kUprightTorque);
}

void DiggerMove::PlayDriverState(const std::string& state) {
    if (playerAnimator) playerAnimator->Play(state);
}

void DiggerMove::UpdateDriverAnimation() {
    MgrAudio* audio = App::Audio();
    switch (_state) {
        case PlayerAniState::None:
            return;
        case PlayerAniState::Idle:
            PlayEngineSound(1);
            if (idleTimer > idleInterval) {
                PlayDriverState("Player_OpenMouth");
                if (audio) audio->Play(Random::Range(0, 2) == 1 ? "heheng_2" : "heheng_1", false, 1, 1);
                idleInterval = float(Random::Range(5, 16));
                idleTimer = 0;
            } else {
                idleTimer += Time::deltaTime();
                if (!playerStateInfo.IsName("Player_OpenMouth")) PlayDriverState("Player_PostureIdle");
            }
            return;
        case PlayerAniState::NormalDriving:
            idleTimer = 0;
            PlayEngineSound(1);
            PlayDriverState("Player_NormalDriving02");
            return;
        case PlayerAniState::Handbrake:
            idleTimer = 0;
            ForEachWheelBody([](Rigidbody2D& w) { w.setFreezeRotation(true); });
            PlayEngineSound(2);
            PlayDriverState("Player_Handbrake");
            return;
        case PlayerAniState::Mine:
            idleTimer = 0;
            PlayEngineSound(1);
            PlayDriverState("Player_Mine01");
            return;
        case PlayerAniState::Happy:
            idleTimer = 0;
            PlayEngineSound(1);
            PlayDriverState("Player_Happy01");
            return;
    }
}

void DiggerMove::ApplyController() {
    switch (_ControllerState) {
        case ControllerType::NoneController:
            dircation = 0;
            ForEachWheelBody([](Rigidbody2D& w) {
                w.setFreezeRotation(true);
                w.setDrag(0);
            });
            return;
        case ControllerType::PlayerController:
            if (_state != PlayerAniState::Handbrake && _state != PlayerAniState::Happy) _state = PlayerAniState::NormalDriving;
            ForEachWheelBody([](Rigidbody2D& w) {
                w.setConstraints(RigidbodyConstraints2D::None);
                w.setAngularDrag(0.05f);
                w.setDrag(0);
            });
            // The side was chosen against the body where it was when the finger went down.
            if (fingerDownCarScreenPos.x > fingerDownPos.x) {
                if (isRight) isHandable = true;
                dircation = -1;
                isLeft = true;
                isRight = false;
            } else {
                if (isLeft) isHandable = true;
                dircation = 1;
                isLeft = false;
                isRight = true;
            }
            return;
        case ControllerType::InertiaController:
            dircation = 0;
            ForEachWheelBody([](Rigidbody2D& w) {
                w.setConstraints(RigidbodyConstraints2D::None);
                w.setAngularDrag(2);
                w.setDrag(2);
            });
            return;
        case ControllerType::DefultController:
        case ControllerType::AnimatorController:
        case ControllerType::SystemController:
            return;
    }
}

void DiggerMove::CheckHandbrake() {
    const WheelsCollder2DEvent* landing =
        !wheels.empty() && wheels[0] ? wheels[0]->GetComponent<WheelsCollder2DEvent>() : nullptr;
    if (!isHandable || (landing && landing->isOpen)) {
        isHandable = false;
        ForEachWheelBody([](Rigidbody2D& w) {
            w.setConstraints(RigidbodyConstraints2D::None);
            w.setAngularDrag(0.5f);
        });
        return;
    }
    if (angularVelocity > kHandbrakeSpeed || angularVelocity < -kHandbrakeSpeed) {
        _state = PlayerAniState::Handbrake;
        auto puff = [](const Ref<GameObject>& smoke) {
            if (!smoke) return;
            for (int i = 0; i < 2; ++i) {
                GameObject* child = smoke->childObject(i);
                if (Animator* a = child ? child->GetComponent<Animator>() : nullptr) a->Play("SmokeAni", 0, 0);
            }
        };
        if (isRight) {
            puff(G_HandbrakeSmoke_Big);
            puff(G_HandbrakeSmoke_Small);
        }
        if (isLeft) puff(G_HandbrakeSmoke_Big);
        StartRoutine(HandbrakeRecovery(), "DiggerMove.HandbrakeRecovery");
        return;
    }
    isHandable = false;
}

Routine DiggerMove::HandbrakeRecovery() {
    co_await Wait(0.8f);
    isHandable = false;
    _state = PlayerAniState::Idle;
}

void DiggerMove::LateUpdate() { UpdateSmoke(); }

void DiggerMove::UpdateSmoke() {
    const Rigidbody2D* rb = body();
    carSpeedX = rb ? rb->velocity().x : 0;
    const float v = carSpeedX;
    const bool fingerDown = !FingerGestures::Fingers().empty();
    for (const auto& ref : PS_Smoke) {
        ParticleSystem* ps = ref.get();
        if (!ps) continue;
        if (_state == PlayerAniState::NormalDriving) {
            if (!fingerDown) continue;
            if (v > 0.5f && v < 3) {
                ps->startSize = 0.5f * v + 1;
                ps->startSpeed = 2;
                ps->startLifetime = 1;
                ps->rateOverTime = v + 3;
            } else if (v >= 3) {
                ps->startSize = 3;
                ps->startSpeed = 2;
                ps->startLifetime = 1;
                ps->rateOverTime = 10;
            } else if (v <= -0.5f) {
                ps->gravityModifier = -0.2f;
                ps->startSize = 3;
                ps->startSpeed = 1.5f;
                ps->startLifetime = 1.2f;
                ps->rateOverTime = 5;
            }
        } else if (_state == PlayerAniState::Idle) {
            ps->gravityModifier = -0.05f;
            ps->startSize = 1.5f;
            ps->startSpeed = 1.5f;
            ps->startLifetime = 2;
            ps->rateOverTime = 5;
        }
    }
}

void DiggerMove::FixedUpdate() {
    for (const auto& w : wheels)
        if (const Rigidbody2D* rb = BodyOf(w)) angularVelocity = rb->angularVelocity();
    UpdateMining();
    ApplyWheelTorque();
    ComputeWheelTorque();
}

void DiggerMove::ApplyWheelTorque() {
    const bool inRange = angularVelocity > -kMaxWheelSpeed && angularVelocity < kMaxWheelSpeed;
    for (size_t i = 0; i < wheels.size(); ++i) {
        Rigidbody2D* rb = BodyOf(wheels[i]);
        if (!rb) continue;
        if (!inRange) {
            rb->setAngularDrag(5);
            continue;
        }
        rb->setAngularDrag(0.05f);
        const float radius = i < wheelsRadius.size() ? wheelsRadius[i] : 0;
        if (radius > 0) rb->AddTorque(driveTorque / radius * -2 * 10);
    }
}

void DiggerMove::ComputeWheelTorque() {
    driveInput = driveForce * dircation * Time::fixedDeltaTime() * 100;
    driveTorque = std::clamp(driveInput, -maxDriveTorque, maxDriveTorque);
}

void DiggerMove::OnGemTapped() {}

void DiggerMove::UpdateMining() {}

void DiggerMove::SetSmokeEmission(bool on) {
    for (const auto& ps : PS_Smoke)
        if (ps) ps->emissionEnabled = on;
}

void DiggerMove::FreeBody() {
    if (Rigidbody2D* rb = body()) rb->setConstraints(RigidbodyConstraints2D::None);
}

void DiggerMove::OnFingerDown(int, Vector2 screenPosition) {
    Camera* cam = Camera::main();
    if (cam && G_CarBody) fingerDownCarScreenPos = cam->WorldToScreenPoint(G_CarBody->transform()->position()).xy();
    fingerDownPos = screenPosition;
    GameObject* under = UIEventSystem::Raycast(screenPosition);
    if (!under) return;
    if (!isStartController || isMining || under->CompareTag("Prop") || _ControllerState == ControllerType::AnimatorController ||
        _state == PlayerAniState::Happy)
        return;
    if (under->CompareTag("Gems") && clickNumber == 1) {
        OnGemTapped();
        return;
    }
    SetSmokeEmission(true);
    FreeBody();
    _ControllerState = ControllerType::PlayerController;
}

void DiggerMove::OnFingerUp(int finger, Vector2, float) {
    if (_ControllerState != ControllerType::PlayerController) return;
    dircation = 0;
    isHandable = false;
    _state = PlayerAniState::Idle;
    _ControllerState = ControllerType::InertiaController;
    ResumeWithTheOneFingerDown(finger);
}

// With exactly one finger left on the screen, driving goes on towards it.
void DiggerMove::ResumeWithTheOneFingerDown(int liftedFinger) {
    const Finger* remaining = nullptr;
    int count = 0;
    for (const Finger& f : FingerGestures::Fingers()) {
        if (f.index == liftedFinger) continue;
        remaining = &f;
        ++count;
    }
    if (count == 1) {
        const Finger f = *remaining;
        OnFingerDown(f.index, f.position);
    }
}

void DiggerMove::PlayEngineSound(int kind) {
    MgrAudio* audio = App::Audio();
    if (!audio) return;
    switch (kind) {
        case 1: {
            engineSpeed = std::clamp(std::fabs(angularVelocity), 0.0f, 300.0f);
            engineVolume = std::clamp(engineSpeed / 300, 0.4f, 1.0f);
            if (AudioSource* s = audio->Play("engine_loop_low", false, 1, 1)) s->setVolume(engineVolume);
            if (audio->IsPlaying("digger_brakes")) audio->Stop("digger_brakes");
            else if (audio->IsPlaying("engine_start")) audio->Stop("engine_start");
            audio->Play("engine_loop_low", true, 1, 1);
            return;
        }
        case 2:
            if (audio->IsPlaying("engine_loop_low")) audio->Stop("engine_loop_low");
            else if (audio->IsPlaying("engine_start")) audio->Stop("engine_start");
            else return;
            audio->Play("digger_brakes", false, 1, 1);
            return;
        case 3:
            if (audio->IsPlaying("engine_loop_low")) audio->Stop("engine_loop_low");
            audio->Play("engine_stop", false, 1, 1);
            SetSmokeEmission(false);
            _state = PlayerAniState::None;
            return;
        case 4:
            audio->Play("engine_start", false, 1, 1);
            SetSmokeEmission(true);
            FreeBody();
            StartRoutine(EngineStartRoutine(), "DiggerMove.EngineStartRoutine");
            return;
        default:
            return;
    }
}

Routine DiggerMove::EngineStartRoutine() {
    co_await Wait(0.8f);
    FreeBody();
    _ControllerState = ControllerType::NoneController;
    _state = PlayerAniState::Idle;
    const auto& fingers = FingerGestures::Fingers();
    if (fingers.size() == 1) {
        const Finger f = fingers.front();
        OnFingerDown(f.index, f.position);
    }
}

void DiggerMove::OnBodyContactStay(const Collision2D& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag("LeftCollider")) return;
    stuckTimer += Time::deltaTime();
    if (stuckTimer <= stuckTimeLimit || !G_CarBody) return;
    stuckTimer = 0;
    Transform* t = G_CarBody->transform();
    t->setPosition(t->position() + Vector3(0, 2, 0));
    t->setLocalRotation(Quaternion::Identity());
}

void DiggerMove::OnBodyContactExit(const Collision2D&) { stuckTimer = 0; }

}  // namespace dw
