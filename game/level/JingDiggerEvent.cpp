/*
 * Runs a creature whose behaviour hangs on its animator's current state. Each physics step copies
 * that state's name into stateName, and both the walking and the reaction to a wheel go ahead only
 * while it names the walk. A reaction plays another state, so walking resumes once the animator is
 * back in the walk.
 */
#include "game/level/JingDiggerEvent.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/App.h"
#include "game/level/CreatureRules.h"
#include "game/services/MgrAudio.h"

namespace dw {


namespace {
constexpr const char* kWalk = "JingDragon_Walk";
}

void JingDiggerEvent::Start() {
    creatureAnimator = GetComponent<Animator>();
    creature::GateAnimator(this, gameObject(), creatureAnimator.get());
    if (creatureAnimator) stateName = creatureAnimator->GetCurrentAnimatorStateInfo(0).name;
    if (!T_Target01 || !T_Target02) App::LogWarning("JingDiggerEvent on \"" + name() + "\": T_Target01 or T_Target02 is missing; it stands still");
}

void JingDiggerEvent::FixedUpdate() {
    // Out of sight, the step ends before stateName is refreshed, so the trigger callback goes on
    // using the last name read.
    if (!creatureAnimator || !creature::IsSeen(gameObject())) return;
    stateName = creatureAnimator->GetCurrentAnimatorStateInfo(0).name;
    if (stateName != kWalk || !T_Target01 || !T_Target02) return;
    Transform* t = transform();
    // The distance is signed: a walkSpeed of -1 and a step of 0.02 s give -0.02 units.
    creature::Walk(t, walkSpeed * Time::fixedDeltaTime());
    const float x = t->localPosition().x;
    if (x < T_Target01->localPosition().x) creature::FaceLeft(t);
    else if (x > T_Target02->localPosition().x) creature::FaceRight(t);
}

void JingDiggerEvent::OnTriggerEnter2D(Collider2D* other) {
    if (stateName != kWalk || !creature::IsWheel(other) || !creatureAnimator) return;
    reaction = Random::Range(1, 3);
    // A 2 wags the tail silently; the other draw opens the mouth and adds the roar.
    if (reaction == 2) {
        creatureAnimator->Play("JingDragon_WagTail");
    } else {
        creatureAnimator->Play("JingDragon_OpenMouth");
        if (MgrAudio* audio = App::Audio()) audio->Play("tyrannosaurus_voice", false, 1, 1);
    }
    // Until the next physics step reads the animator again, a second wheel must not start it over.
    stateName = creatureAnimator->GetCurrentAnimatorStateInfo(0).name;
}

}  // namespace dw
