/*
 * Walks a creature between two points and interrupts the walk for a timed reaction to a wheel.
 * Update moves and turns it, OnTriggerEnter2D picks the reaction, and ReactRoutine ends it. They
 * share isBusy, which both stops the walk and blocks further reactions.
 */
#include "game/level/SteposaurusEvent.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/App.h"
#include "game/level/CreatureRules.h"
#include "game/services/MgrAudio.h"

namespace dw {


void SteposaurusEvent::Start() {
    if (!G_Steposaurus) G_Steposaurus = gameObject();
    creatureAnimator = G_Steposaurus->GetComponent<Animator>();
    creature::GateAnimator(this, G_Steposaurus.get(), creatureAnimator.get());
    if (!T_LeftPoint || !T_RightPoint)
        App::LogWarning("SteposaurusEvent on \"" + name() + "\": T_LeftPoint or T_RightPoint is missing; it stands still");
    ReadState();
}

void SteposaurusEvent::ReadState() {
    stateInfo = creatureAnimator ? creatureAnimator->GetCurrentAnimatorStateInfo(0) : AnimatorStateInfo{};
}

void SteposaurusEvent::Update() {
    ReadState();
    if (isBusy || !G_Steposaurus || !T_LeftPoint || !T_RightPoint || !creature::IsSeen(G_Steposaurus.get())) return;
    Transform* t = G_Steposaurus->transform();
    creature::Walk(t, F_Speed * Time::deltaTime());
    const float x = t->position().x;
    // Strict comparisons: with points at 2 and 8 it turns at 1.9 or 8.1, and anywhere between
    // keeps its direction.
    if (x < T_LeftPoint->position().x) creature::SetScaleSign(t, 1, F_Speed, true);
    else if (x > T_RightPoint->position().x) creature::SetScaleSign(t, -1, F_Speed, false);
}

void SteposaurusEvent::OnTriggerEnter2D(Collider2D* other) {
    if (isBusy || !creature::IsWheel(other)) return;
    ReadState();
    // A second guard beside isBusy: if a reaction clip is still the current state after the 1.9
    // seconds, a new wheel is ignored.
    if (stateInfo.IsName("Green_StegosaurusOpenMouth") || stateInfo.IsName("Green_StegosaurusWagTail")) return;
    const int pick = Random::Range(0, 2);
    isBusy = true;
    StartRoutine(ReactRoutine(1.9f), "SteposaurusEvent.ReactRoutine");
    // The busy time is already running here, so without an animator the creature still pauses,
    // only with no clip or voice.
    if (!creatureAnimator) return;
    // Only 1 wags the tail, which is silent; any other pick opens the mouth with the voice.
    if (pick == 1) {
        creatureAnimator->Play("Green_StegosaurusWagTail");
    } else {
        creatureAnimator->Play("Green_StegosaurusOpenMouth");
        if (MgrAudio* audio = App::Audio()) audio->Play("rhamphorhynchus_voice", false, 1, 1);
    }
}

Routine SteposaurusEvent::ReactRoutine(float seconds) {
    co_await Wait(seconds);
    isBusy = false;
}

}  // namespace dw
