/*
 * Drives the digger. Touches choose a controller mode, the frame update turns mode and driver
 * state into wheel settings, animation and engine sound, and the physics step applies wheel torque
 * and runs the gem approach and the dig. Input, updates and routines all write the shared
 * _ControllerState and _state, so the order of the calls matters. A tap on a gem starts a chain
 * through OnGemTapped, UpdateMining, StopAndAim, MoveArms and MiningRoutine, which ends with the
 * digger parked; disabling the component in mid-chain resets it.
 */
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
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/app/ScriptProbe.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIEventSystem.h"
#include "game/common/Collider2DEvent.h"
#include "game/core/App.h"
#include "game/core/MgrData.h"
#include "game/driving/DiggerParts.h"
#include "game/driving/WheelsCollder2DEvent.h"
#include "game/gems/TestGemsDestroy.h"
#include "game/services/MgrAudio.h"

namespace dw {


// What a script's probe tells about the digger: who drives it and what the driver does.
void DiggerMove::RegisterProbeFacts() {
    ScriptProbe::AddFacts("DiggerMove", [](const Component& c, nlohmann::json& line) {
        const auto& d = static_cast<const DiggerMove&>(c);
        line["_ControllerState"] = NameOf(d._ControllerState);
        line["_state"] = NameOf(d._state);
        line["B_IsStartMove"] = d.B_IsStartMove;
        line["clickNumber"] = d.clickNumber;
    });
}


namespace {
constexpr float kHandbrakeSpeed = 250;  // degrees per second: a reversal faster than this brakes
constexpr float kMaxWheelSpeed = 400;   // degrees per second: above it the wheels get no torque
constexpr float kUprightTorque = 1000;  // N·m
// Local units moved up per correction in UpdateWheelTravel.
constexpr float kWheelLiftStep = 0.01f;

// Null both for an empty reference and for an object without a body, so callers need one check.
Rigidbody2D* BodyOf(const Ref<GameObject>& o) { return o ? o->GetComponent<Rigidbody2D>() : nullptr; }

// Brings an angle into the range from 0 up to 360: 430 becomes 70 and -70 becomes 290. fmod keeps
// the sign of its input, so a negative remainder needs the extra turn.
float Wrap360(float degrees) {
    float z = std::fmod(degrees, 360.0f);
    return z < 0 ? z + 360 : z;
}
}  // namespace

DiggerMove::DiggerMove() = default;

Rigidbody2D* DiggerMove::body() const { return BodyOf(G_CarBody); }

// Wheels that are unset or have no body are skipped, so f can rely on a real body.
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
    AbandonGemSequence();
}

// The vehicle is set up before the early return, so a digger without a body collider still drives
// and loses only the stuck recovery.
void DiggerMove::Start() {
    InitVehicle();
    if (!G_CarBodyCollider) {
        App::LogWarning("DiggerMove on \"" + name() + "\": no G_CarBodyCollider; the stuck recovery is off");
        return;
    }
    // The relay on the collider's object forwards its contacts here: staying in contact feeds the
    // stuck timer and leaving clears it.
    Collider2DEvent* relay = Collider2DEvent::Get(G_CarBodyCollider.get());
    relay->Event_ColliderStay2D.Connect(this, [this](GameObject*, const Collision2D& c) { OnBodyContactStay(c); });
    relay->Event_ColliderExit2D.Connect(this, [this](GameObject*, const Collision2D& c) { OnBodyContactExit(c); });
}

// Looks up the parts and leaves the digger parked. A missing part is logged and setup goes on, so
// later code has to check each part again before using it.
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

    // Radii match the wheels index for index. A 0 marks a wheel without a circle collider, and the
    // torque code skips it rather than divide by zero.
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

// The animator state is read first because the idle animation tests it. CheckHandbrake follows
// ApplyController, which notices a change of side and sets isHandable, so a fast reversal brakes
// in the same frame.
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

// Pushes a tilted body back towards 0 degrees. A tilt of 70 gets negative torque; a tilt of -70
// reads as 290 and gets positive torque. Outside the two bands no torque is added, so a body lying
// at 180 is not turned from here.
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
            // Once the timer passes the interval the driver opens its mouth with one of two
            // sounds, and a new random interval is drawn so the gesture does not repeat to a fixed
            // beat.
            if (idleTimer > idleInterval) {
                PlayDriverState("Player_OpenMouth");
                if (audio) audio->Play(Random::Range(0, 2) == 1 ? "heheng_2" : "heheng_1", false, 1, 1);
                idleInterval = float(Random::Range(5, 16));
                idleTimer = 0;
            } else {
                idleTimer += Time::deltaTime();
                // This runs every idle frame, so without the check the posture clip would cut the
                // open-mouth clip short.
                if (!playerStateInfo.IsName("Player_OpenMouth")) PlayDriverState("Player_PostureIdle");
            }
            return;
        case PlayerAniState::NormalDriving:
            // Cleared outside idle, so the next idle spell counts from zero again.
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

// Turns the controller mode into a direction and wheel settings. dircation is picked up by
// ComputeWheelTorque in the physics step. The last three modes leave the direction and the wheels
// as they are, so whatever took the digger over can set them.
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
            // Handbrake and Happy outlast a held finger; other states become NormalDriving.
            if (_state != PlayerAniState::Handbrake && _state != PlayerAniState::Happy) _state = PlayerAniState::NormalDriving;
            ForEachWheelBody([](Rigidbody2D& w) {
                w.setConstraints(RigidbodyConstraints2D::None);
                w.setAngularDrag(0.05f);
                w.setDrag(0);
            });
            // The side was chosen against the body where it was when the finger went down.
            if (fingerDownCarScreenPos.x > fingerDownPos.x) {
                // isRight still holds the side driven last, so it has to be tested before it is
                // overwritten. With the body at screen x 500 and the finger at 300 the digger goes
                // left, and if it went right before, the handbrake check is armed. The side flags
                // outlast a lifted finger, so lifting and touching the other side counts as a
                // reversal too.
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

// Decides what an armed change of side leads to. If nothing is armed, or the first wheel's isOpen
// is set, the wheels are freed and the check is disarmed. Otherwise a wheel speed of 300 either
// way brakes with smoke, while 180 is under the 250 limit and only disarms, so the digger reverses
// without braking.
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

// Ends the braking state after 0.8 s. Clearing isHandable lets CheckHandbrake free the wheels
// again, and if the player still drives, ApplyController turns Idle into NormalDriving on its next
// run.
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
        // Driving smoke follows the body's x speed. At 2 the size is 0.5 * 2 + 1 = 2 and the rate
        // 2 + 3 = 5; from 3 upwards both are fixed at 3 and 10. Above -0.5 and up to 0.5 the
        // previous settings stay.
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

// angularVelocity ends up as the reading of the last wheel that has a body, and the speed limits,
// the handbrake and the engine sound all use that one value. Torque is applied before it is
// computed, so each step uses the result of the step before.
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
            // Too fast in either direction: the wheel gets strong drag and no torque until the
            // speed is back in range.
            rb->setAngularDrag(5);
            continue;
        }
        rb->setAngularDrag(0.05f);
        const float radius = i < wheelsRadius.size() ? wheelsRadius[i] : 0;
        // A driveTorque of 10 on a radius of 0.5 gives 10 / 0.5 * -2 * 10 = -400. The sign is
        // flipped because negative torque rolls right, so a positive dircation drives right.
        if (radius > 0) rb->AddTorque(driveTorque / radius * -2 * 10);
    }
}

// With driveForce 10, dircation 1 and a step of 0.02 s the input is 10 * 1 * 0.02 * 100 = 20, then
// limited to maxDriveTorque either way. A dircation of 0 gives no torque. maxDriveTorque must not
// be negative, since clamp needs its lower bound at or below the upper one.
void DiggerMove::ComputeWheelTorque() {
    driveInput = driveForce * dircation * Time::fixedDeltaTime() * 100;
    driveTorque = std::clamp(driveInput, -maxDriveTorque, maxDriveTorque);
}

// Does nothing without a tapped gem, its component or its animator, so callers need no check of
// their own.
void DiggerMove::PlayGlow(const char* state) const {
    const TestGemsDestroy* ore = S_GemsCollider ? S_GemsCollider->GetComponent<TestGemsDestroy>() : nullptr;
    if (ore && ore->Glod_animator) ore->Glod_animator->Play(state);
}

void DiggerMove::OnGemTapped(GameObject* tapped) {
    // OnFingerDown takes a gem tap only while clickNumber is 1, so this bars a second gem until
    // the dig ends or is abandoned.
    clickNumber = 2;
    S_GemsCollider = tapped;
    PlayGlow("Empty");
    gemOre = tapped->parentObject();
    if (MgrAudio* audio = App::Audio()) audio->Play("touch_rocks", false, 1, 1);
    if (gemOre) {
        Tween::ScaleTo(gemOre.get(), {1.2f, 1.2f, 1.2f}, 0.3f, 0);
        Tween::ScaleTo(gemOre.get(), {1, 1, 1}, 0.3f, 0.3f);
    }
    // Needs S_GemsCollider and gemOre, so both are set above.
    LocateGemTarget();
    FreeBody();
    // In this mode OnFingerDown refuses touches and ApplyController leaves the wheels alone, which
    // gives UpdateMining control of the approach.
    _ControllerState = ControllerType::AnimatorController;
    _state = PlayerAniState::Handbrake;
    B_IsStartMove = true;
}

// Outer layer standing: aim at it, whichever layer was tapped.
void DiggerMove::LocateGemTarget() {
    if (!S_GemsCollider) return;
    const std::string& tapped = S_GemsCollider->name;
    if (tapped == "GemsCollider01") {
        gemTarget = S_GemsCollider->transform()->position();
    } else if (tapped == "GemsCollider02" || tapped == "GemsCollider03") {
        const GameObject* outer = gemOre ? gemOre->childObject(1) : nullptr;
        const PolygonCollider2D* c = outer ? outer->GetComponent<PolygonCollider2D>() : nullptr;
        // The outer layer counts as standing while its collider is enabled; after that the tapped
        // layer itself is the target. A name other than the three leaves gemTarget unchanged.
        gemTarget = (c && c->enabled() ? outer : S_GemsCollider.get())->transform()->position();
    }
}

// Runs in every physics step: first the approach while B_IsStartMove is set, then the arms. The
// approach either gives up because of the height difference or rolls to a point at the left of the
// gem and hands over to StopAndAim.
void DiggerMove::UpdateMining() {
    if (B_IsStartMove) {
        ++clickNumber;
        Rigidbody2D* rb = body();
        // StopAndAim may have frozen the body in the step before and then found the gem out of
        // reach; without this release the wheels could not carry it on.
        if (rb && rb->constraints() == RigidbodyConstraints2D::FreezeAll) rb->setConstraints(RigidbodyConstraints2D::None);
        _state = PlayerAniState::NormalDriving;

        const Vector3 at = G_CarBody ? G_CarBody->transform()->position() : Vector3{};
        const float armY = G_BigArm ? G_BigArm->transform()->position().y : at.y;
        // The long-armed body keeps further back from a gem that stands above its arm.
        MgrData* data = App::Data();
        const bool longArm = data && data->CarInfo().carBodyName == "车5";
        gemStandOff = longArm && armY - gemTarget.y < -0.5f ? 9.0f : 7.5f;
        // Distance to the stopping point, not to the gem: gem at 20, body at 10 and a stand-off of
        // 7.5 give 2.5.
        gemApproachDistance = std::fabs(gemTarget.x - at.x - gemStandOff);

        if (std::fabs(gemTarget.y - at.y) >= 5) {
            // Too far above or below: roll out and let the ore glow again.
            _ControllerState = ControllerType::InertiaController;
            B_IsStartMove = false;
            _state = PlayerAniState::Idle;
            clickNumber = 1;
            PlayGlow("GemAnimation");
        } else {
            const bool inRange = angularVelocity > -kHandbrakeSpeed && angularVelocity < kHandbrakeSpeed;
            // With the stopping point at 12.5, a body at 10 gets -4 and rolls right, and one at 14
            // gets 4 and rolls back. On a radius of 0.5 the torque is 20 / 0.5 * -4 * 10 = -1600.
            const float side = at.x < gemTarget.x - gemStandOff ? -4.0f : 4.0f;  // negative torque rolls right
            for (size_t i = 0; i < wheels.size(); ++i) {
                Rigidbody2D* w = BodyOf(wheels[i]);
                if (!w) continue;
                if (!inRange) {
                    w->setAngularDrag(5);
                    continue;
                }
                w->setConstraints(RigidbodyConstraints2D::None);
                w->setDrag(0);
                const float radius = i < wheelsRadius.size() ? wheelsRadius[i] : 0;
                if (radius > 0) w->AddTorque(20 / radius * side * 10);
            }
            // The stop is taken within 0.05 units of the point on either side.
            if (gemApproachDistance <= 0.05f) StopAndAim();
        }
    }
    // Comes after the approach, so when StopAndAim sets lowerArms the arms start in the same step.
    MoveArms();
    // Held still, the body falls asleep, and a sleeping body's trigger contacts stop being
    // refreshed: the tool would lose the ore for a step now and then.
    if (isMining)
        if (Rigidbody2D* rb = body()) rb->WakeUp();
}

// Parks and freezes the body, then works out the three angles from the tool's position relative to
// the gem. Every early return leaves B_IsStartMove set, so the next step frees the body and
// approaches again.
void DiggerMove::StopAndAim() {
    _state = PlayerAniState::Idle;
    _ControllerState = ControllerType::NoneController;
    if (Rigidbody2D* rb = body()) {
        rb->setConstraints(RigidbodyConstraints2D::FreezeAll);
        rb->setVelocity({0, 0});
    }
    if (!currentTool || !G_BigArm) return;
    const Vector3 tool = currentTool->transform()->position();
    toolToGemX = gemTarget.x - tool.x;
    toolToGemY = gemTarget.y - tool.y;
    armAboveGem = G_BigArm->transform()->position().y - gemTarget.y;
    const float d = Vector3::Distance(tool, gemTarget);
    // Still too far: the approach goes on at the next step.
    if (toolToGemX >= 3) return;
    if (armAboveGem < -2 || (armAboveGem < 2.5f && toolToGemY >= 0)) {
        // The gem level with the tool or above it: reach up.
        bigArmAngle = (d - 2) * 5 + 10;
        // At a distance of 4 the big arm turns (4 - 2) * 5 + 10 = 20 degrees and the small arm (4
        // - 1.8) * 3 + 28 = 34.6.
        smallArmAngle = (d - 1.8f) * 3 + 28;
        toolAngle = toolIndex >= 1 ? 45.0f : 100.0f;
    } else if (armAboveGem < 2.5f) {
        // The gem below the tool: reach down.
        if (d >= 3) bigArmAngle = (1.3f - d) * 6 - 18;
        else if (toolIndex == 4) bigArmAngle = (1.8f - d) * 4 - 18;
        else bigArmAngle = (1.6f - d) * 6 - 18;
        // With the gem 1 below the tool and 2 away, the small arm turns (2 - 1) * 5 + 18 = 23
        // degrees. The big arm turns (1.6 - 2) * 6 - 18 = -20.4, or -18.8 for tool 4.
        smallArmAngle = (d + toolToGemY) * 5 + 18;
        toolAngle = toolIndex >= 1 ? 27.0f : 100.0f;
    }
    // With the arm 2.5 or more above the gem, the angles of the last dig are used again.
    B_IsStartMove = false;
    // Read by MoveArms later in this same step.
    lowerArms = true;
}

// Queues the whole dig in one call: the first block starts the swing down and sets raiseArms, so
// the second block runs straight after it and queues the swing back. The tween delays, not later
// calls, keep the two apart. Each block clears its own flag and so runs once per dig.
void DiggerMove::MoveArms() {
    if (lowerArms) {
        ++clickNumber;
        isMining = true;
        if (MgrAudio* audio = App::Audio()) audio->PlaySound("diger_ready", 1, 1);
        _state = PlayerAniState::Mine;
        _ControllerState = ControllerType::AnimatorController;
        if (G_BigArm) Tween::RotateAdd(G_BigArm.get(), {0, 0, bigArmAngle}, 1, 0.4f);
        if (G_SmallArm) Tween::RotateAdd(G_SmallArm.get(), {0, 0, smallArmAngle}, 1, 0.2f);
        if (currentTool) Tween::RotateAdd(currentTool.get(), {0, 0, toolAngle}, 1, 0);
        lowerArms = false;
        raiseArms = true;
    }
    if (raiseArms) {
        StartRoutine(MiningRoutine(), "DiggerMove.MiningRoutine");
        if (toolIndex >= 1) {
            // The negated angles bring each part back to where it began. The swings down are over
            // by 1.4 s, the tool turns back from 2 s and the arms from 2.3 s, which leaves time
            // for the tool's animation in between. Changing these times means checking the waits
            // in MiningRoutine too.
            if (G_BigArm) Tween::RotateAdd(G_BigArm.get(), {0, 0, -bigArmAngle}, 1.5f, 2.3f);
            if (G_SmallArm) Tween::RotateAdd(G_SmallArm.get(), {0, 0, -smallArmAngle}, 1.5f, 2.3f);
            if (currentTool) Tween::RotateAdd(currentTool.get(), {0, 0, -toolAngle}, 1, 2);
        } else {
            if (MgrAudio* audio = App::Audio()) audio->Play("digger_1_down", false, 1, 1);
            // Tool 0 has no animation to wait for, so its return is earlier: the tool from 1.2 s
            // and the arms from 1.8 s.
            if (G_BigArm) Tween::RotateAdd(G_BigArm.get(), {0, 0, -bigArmAngle}, 1, 1.8f);
            if (G_SmallArm) Tween::RotateAdd(G_SmallArm.get(), {0, 0, -smallArmAngle}, 1, 1.8f);
            if (currentTool) Tween::RotateAdd(currentTool.get(), {0, 0, -toolAngle}, 1, 1.2f);
        }
        raiseArms = false;
    }
}

// Runs beside the arm tweens and matches them by time alone. It waits out the first second of the
// swing, opens the contact window, plays the tool's animation if it has one, and finally gives the
// digger back to the player.
Routine DiggerMove::MiningRoutine() {
    co_await Wait(1);
    // The tool's contact window: chunks come out while it is open.
    isTriggerAni = true;
    _state = PlayerAniState::Idle;
    if (toolIndex >= 1) {
        _state = PlayerAniState::Mine;
        PlayToolAnimation();
        co_await Wait(0.8f);
        co_await Wait(0.8f);
    } else {
        co_await Wait(0.8f);
    }
    // Tools from 1 up close the window here, 2.6 s after the start, and finish at 3.6 s. With tool
    // 0 it stays open through the last wait, until 2.8 s.
    if (toolIndex >= 1) isTriggerAni = false;
    if (MgrAudio* audio = App::Audio()) audio->Play("digger_done", false, 1, 1);
    _state = PlayerAniState::Mine;
    co_await Wait(1);

    // From here OnFingerDown accepts gem taps and driving again. The body itself remains frozen
    // until a later touch or engine start calls FreeBody.
    clickNumber = 1;
    isTriggerAni = false;
    isMining = false;
    _state = PlayerAniState::Idle;
    _ControllerState = ControllerType::NoneController;
    PlayGlow("GemAnimation");
}

// Entry 0 is null because tool 0 has neither animation nor sound. The range check keeps it from
// being used and has to match the length of both tables.
void DiggerMove::PlayToolAnimation() {
    static const char* const kStates[] = {nullptr, "Tools02", "Tools03", "Tools04", "Tools05"};
    static const char* const kSounds[] = {nullptr, "digger_2_loop", "digger_3_loop", "digger_4_loop", "digger_5"};
    if (toolIndex < 1 || toolIndex > 4) return;
    if (Animator* a = currentTool ? currentTool->GetComponent<Animator>() : nullptr) a->Play(kStates[toolIndex]);
    if (MgrAudio* audio = App::Audio()) audio->Play(kSounds[toolIndex], false, 1, 1);
}

// A digger switched off in the middle of a dig (its routine ends with it) must not leave
// the tool's window open for the next level, nor come back taken over and refusing gem taps.
void DiggerMove::AbandonGemSequence() {
    // With no part of the chain under way the state and the controller are left alone, so an
    // ordinary disable does not change them.
    if (!isMining && !B_IsStartMove && !lowerArms && !raiseArms && clickNumber == 1) return;
    if (isMining) isTriggerAni = false;
    isMining = false;
    B_IsStartMove = false;
    lowerArms = raiseArms = false;
    clickNumber = 1;
    _state = PlayerAniState::Idle;
    _ControllerState = ControllerType::NoneController;
    PlayGlow("GemAnimation");
}

void DiggerMove::SetSmokeEmission(bool on) {
    for (const auto& ps : PS_Smoke)
        if (ps) ps->emissionEnabled = on;
}

// Lifts the full freeze that StopAndAim puts on the body.
void DiggerMove::FreeBody() {
    if (Rigidbody2D* rb = body()) rb->setConstraints(RigidbodyConstraints2D::None);
}

void DiggerMove::OnFingerDown(int, Vector2 screenPosition) {
    Camera* cam = Camera::main();
    // Both screen positions are stored before any check, and ApplyController compares them to
    // choose the side. A touch that is then refused still replaces them.
    if (cam && G_CarBody) fingerDownCarScreenPos = cam->WorldToScreenPoint(G_CarBody->transform()->position()).xy();
    fingerDownPos = screenPosition;
    GameObject* under = UIEventSystem::Raycast(screenPosition);
    if (!under) return;
    // The refusals come before the gem test, so a gem cannot be tapped during a dig, a takeover or
    // the Happy state. What passes both tests starts driving.
    if (!isStartController || isMining || under->CompareTag("Prop") || _ControllerState == ControllerType::AnimatorController ||
        _state == PlayerAniState::Happy)
        return;
    if (under->CompareTag("Gems") && clickNumber == 1) {
        OnGemTapped(under);
        return;
    }
    SetSmokeEmission(true);
    FreeBody();
    _ControllerState = ControllerType::PlayerController;
}

void DiggerMove::OnFingerUp(int finger, Vector2, float) {
    // Lifting the finger that tapped a gem ends here, since the mode is no longer the player's and
    // the approach must go on.
    if (_ControllerState != ControllerType::PlayerController) return;
    dircation = 0;
    isHandable = false;
    _state = PlayerAniState::Idle;
    _ControllerState = ControllerType::InertiaController;
    // Has to come last: it may call OnFingerDown, which puts the player's mode back over the
    // inertia set above.
    ResumeWithTheOneFingerDown(finger);
}

// With exactly one finger left on the screen, driving goes on towards it.
void DiggerMove::ResumeWithTheOneFingerDown(int liftedFinger) {
    const Finger* remaining = nullptr;
    int count = 0;
    for (const Finger& f : FingerGestures::Fingers()) {
        // The lifted finger is left out by index in case it is still listed.
        if (f.index == liftedFinger) continue;
        remaining = &f;
        ++count;
    }
    // Two or more fingers give no single side to drive to, so the digger keeps rolling out.
    if (count == 1) {
        const Finger f = *remaining;
        OnFingerDown(f.index, f.position);
    }
}

// Kind 1 is the running loop, 2 the brakes, 3 switching off and 4 starting. Kinds 3 and 4 also
// change smoke and driver state, directly or through the routine. Without an audio manager the
// call returns at once, those changes included.
void DiggerMove::PlayEngineSound(int kind) {
    MgrAudio* audio = App::Audio();
    if (!audio) return;
    switch (kind) {
        case 1: {
            engineSpeed = std::clamp(std::fabs(angularVelocity), 0.0f, 300.0f);
            // A wheel speed of 150 gives 150 / 300 = 0.5. Below 120 the floor of 0.4 keeps a
            // standing engine audible, and from 300 the volume is 1.
            engineVolume = std::clamp(engineSpeed / 300, 0.4f, 1.0f);
            if (AudioSource* s = audio->Play("engine_loop_low", false, 1, 1)) s->setVolume(engineVolume);
            if (audio->IsPlaying("digger_brakes")) audio->Stop("digger_brakes");
            else if (audio->IsPlaying("engine_start")) audio->Stop("engine_start");
            audio->Play("engine_loop_low", true, 1, 1);
            return;
        }
        case 2:
            // Called every frame while braking, so the brake sound starts only when it replaces
            // the loop or the start sound; later frames find neither playing and return.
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

// Gives the start sound 0.8 s before the digger can idle. A single finger already on the screen is
// then treated as a new touch, so the player need not lift it to drive.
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

// Frees a stuck digger: contact time adds up, and once it passes stuckTimeLimit the body is lifted
// 2 units and its local rotation reset. The timer then restarts, so another lift needs the full
// time again. Contact with a LeftCollider object adds nothing.
void DiggerMove::OnBodyContactStay(const Collision2D& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag("LeftCollider")) return;
    stuckTimer += Time::deltaTime();
    if (stuckTimer <= stuckTimeLimit || !G_CarBody) return;
    stuckTimer = 0;
    Transform* t = G_CarBody->transform();
    t->setPosition(t->position() + Vector3(0, 2, 0));
    t->setLocalRotation(Quaternion::Identity());
}

// The end of a contact with any object restarts the count, whatever its tag.
void DiggerMove::OnBodyContactExit(const Collision2D&) { stuckTimer = 0; }

}  // namespace dw
