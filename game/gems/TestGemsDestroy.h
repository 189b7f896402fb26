#pragma once
// One tappable layer of a gem ore ("GemsCollider01/02/03", tag "Gems"), a
// trigger round its chunks. While the digger's working tool (tag "Tools")
// stays in the trigger with the tool's contact window open
// (DiggerMove::isTriggerAni), every hitInterval seconds of contact knocks one
// chunk out of the layer the digger is working on (SelectGroup: always the
// outer layer first), with a dust puff from the pool and "rocks_hit".
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

namespace dw {

class Transform;

class TestGemsDestroy : public Component {
public:
    TestGemsDestroy() { callbacks_ = kUpdate; }

    Ref<GameObject> G_GemsOre;      // carries the ore's GemsOreEvent
    Ref<GameObject> G_GemsPar;      // the dust pool: each child has a ParticleSystem
    Ref<Animator> Glod_animator;    // the ore's glow: "Empty" when tapped, "GemAnimation" when it waits
    float hitInterval = 0.08f;      // seconds of contact per chunk

    Ref<GameObject> carObject;
    float hitTimer = 0;             // seconds of contact since the last chunk
    bool playDust = false;
    Ref<Transform> lastChunk;
    Ref<GameObject> activeGroup;

    void Start() override;
    void Update() override;
    void OnTriggerStay2D(Collider2D* other) override;

    // Picks the layer to knock from by the collider the child tapped last.
    void SelectGroup();
    // One chunk out of activeGroup, as one interval of contact asks.
    void KnockOutChunk();

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, G_GemsOre, G_GemsPar, Glod_animator, hitInterval);
    }

private:
    void PlayDust();
};

}  // namespace dw
