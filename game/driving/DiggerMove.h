#pragma once
// The digger in a level: a body with a Rigidbody2D and two wheels on wheel
// joints, driven only by torque on the wheels. A finger held right of the
// body drives right, left of it drives left; lifting it lets the digger roll
// out. It animates the driver, plays the engine, sets the exhaust smoke,
// keeps the body from tipping over and lifts it free when it is stuck.
//
// Lives on the object "Car", which is also the body (G_CarBody) in the level
// digger templates. Level props take the digger by writing _ControllerState
// (AnimatorController) and give it back with NoneController or
// InertiaController, often followed by OnFingerDown when a finger is down.
//
// Units: angularVelocity in degrees per second (counter-clockwise positive,
// so a wheel rolling the digger right reads negative); torques N·m; times s.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/render/ParticleSystem.h"
#include "game/driving/ControllerType.h"
#include "game/driving/PlayerJumpAni.h"
#include "game/driving/DrivingState.h"

namespace dw {

class Animator;
class Rigidbody2D;
struct Collision2D;

class DiggerMove : public Component {
public:
    // Set in the template.
    Ref<GameObject> G_CarBody;          // the body: owner of the Rigidbody2D and of the wheel joints
    Ref<GameObject> G_CarBodyCollider;  // its contacts are watched for the stuck recovery
    Ref<GameObject> G_Centerofmass;     // its local position is the body's centre of mass
    Ref<GameObject> G_BigArm, G_SmallArm;
    Ref<GameObject> G_GemsCollectionPos;  // the gem holder
    // Each with two children whose animators have the state "SmokeAni".
    Ref<GameObject> G_HandbrakeSmoke_Big, G_HandbrakeSmoke_Small;
    Ref<PlayerJumpAni> _PlayerJumpAni;
    // [0] left, [1] right; each with a Rigidbody2D and a CircleCollider2D. [0] carries WheelsCollder2DEvent.
    std::vector<Ref<GameObject>> wheels;
    std::vector<Ref<GameObject>> toolsArray;  // index = toolIndex
    std::vector<Ref<ParticleSystem>> PS_Smoke;
    float upOffest = 0;    // wheel travel limits (world units, see UpdateWheelTravel)
    float downOffest = 0;
    bool isUserController = true;  // not read

    // Read and written by the level set-up, the camera, props and gems.
    float angularVelocity = 0;  // of the last wheel, read every physics step
    int toolIndex = 0;          // 0..4; set by the level set-up before Start
    std::vector<float> wheelsRadius;
    float dircation = 0;        // -1 left, 0, +1 right
    bool isLeft = false, isRight = false;  // the side chosen by the last finger-down
    bool isHandable = false;    // a reversal waits for the handbrake check
    bool isStartController = false;  // touch driving allowed (the driver has jumped in)
    bool B_IsStartMove = false;
    int clickNumber = 1;
    Ref<GameObject> S_GemsCollider;
    int playCount = 0;  // not used
    PlayerAniState _state = PlayerAniState::None;
    ControllerType _ControllerState = ControllerType::NoneController;
    // A mining tool animation is running (the gem sequence sets it; gems read it). Class-wide: DrivingState.
    static inline bool& isTriggerAni = DrivingState::Get().toolAnimating;

    DiggerMove();
    // What a script's probe line tells about the digger (its controller and driver state).
    static void RegisterProbeFacts();
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

    // Gesture events (also called by props to resume driving). Positions: screen pixels, origin bottom-left.
    void OnFingerDown(int finger, Vector2 screenPosition);
    void OnFingerUp(int finger, Vector2 screenPosition, float heldSeconds);
    // 1 driving loop, 2 brakes, 3 engine off, 4 engine on; other kinds do nothing.
    void PlayEngineSound(int kind);

    // The body's Rigidbody2D (on G_CarBody); nullptr when the template has none.
    Rigidbody2D* body() const;
    // The tool shown (toolsArray[toolIndex] once the digger has started).
    GameObject* currentToolObject() const { return currentTool.get(); }

    template <class S> static void Reflect(S& s) {
        s.Field("G_CarBody", &DiggerMove::G_CarBody);
        s.Field("G_CarBodyCollider", &DiggerMove::G_CarBodyCollider);
        s.Field("G_Centerofmass", &DiggerMove::G_Centerofmass);
        s.Field("G_BigArm", &DiggerMove::G_BigArm);
        s.Field("G_SmallArm", &DiggerMove::G_SmallArm);
        s.Field("G_GemsCollectionPos", &DiggerMove::G_GemsCollectionPos);
        s.Field("G_HandbrakeSmoke_Big", &DiggerMove::G_HandbrakeSmoke_Big);
        s.Field("G_HandbrakeSmoke_Small", &DiggerMove::G_HandbrakeSmoke_Small);
        s.Field("_PlayerJumpAni", &DiggerMove::_PlayerJumpAni);
        s.Field("wheels", &DiggerMove::wheels);
        s.Field("toolsArray", &DiggerMove::toolsArray);
        s.Field("PS_Smoke", &DiggerMove::PS_Smoke);
        s.Field("upOffest", &DiggerMove::upOffest);
        s.Field("downOffest", &DiggerMove::downOffest);
        s.Field("isUserController", &DiggerMove::isUserController);
        s.Field("toolIndex", &DiggerMove::toolIndex);
    }

private:
    // Set-up and the per-frame steps, in the order they run.
    void InitVehicle();
    void UpdateWheelTravel();
    void KeepUpright();
    void UpdateDriverAnimation();
    void ApplyController();
    void CheckHandbrake();
    void UpdateSmoke();
    void ApplyWheelTorque();
    void ComputeWheelTorque();

    // The gem approach and mining: a tap on gem ore takes the digger over, drives it
    // to a stand-off beside the ore, aims the arms at the gem and digs for a fixed window.
    void OnGemTapped(GameObject* tapped);
    void UpdateMining();
    void LocateGemTarget();
    void StopAndAim();
    void MoveArms();
    Routine MiningRoutine();
    void PlayToolAnimation();
    void PlayGlow(const char* state) const;
    void AbandonGemSequence();

    void OnBodyContactStay(const Collision2D& collision);
    void OnBodyContactExit(const Collision2D& collision);
    Routine HandbrakeRecovery();
    Routine EngineStartRoutine();

    void PlayDriverState(const std::string& state);
    void SetSmokeEmission(bool on);
    void FreeBody();
    void ResumeWithTheOneFingerDown(int liftedFinger);
    template <class F> void ForEachWheelBody(F&& f);

    float driveForce = 10;
    float maxDriveTorque = 10;
    float driveInput = 0;
    float driveTorque = 0;
    float wheelLift = 0;
    float idleTimer = 0;
    float idleInterval = 5;
    float engineSpeed = 0;
    float engineVolume = 0;
    Ref<Animator> playerAnimator;
    AnimatorStateInfo playerStateInfo;
    Vector2 fingerDownCarScreenPos;
    Vector2 fingerDownPos;
    Ref<GameObject> currentTool;
    Ref<GameObject> centerPoint;
    bool isMining = false;
    float carSpeedX = 0;
    float stuckTimeLimit = 5;
    float stuckTimer = 0;

    // The gem sequence.
    float gemApproachDistance = 0;
    float gemStandOff = 7.5f;
    float bigArmAngle = 0, smallArmAngle = 0, toolAngle = 0;  // degrees, added to the arms when they go down
    float toolToGemX = 0, toolToGemY = 0, armAboveGem = 0;
    Vector3 gemTarget;
    Ref<GameObject> gemOre;
    bool lowerArms = false, raiseArms = false;
    Connection fingerDown_, fingerUp_;
};

}  // namespace dw
