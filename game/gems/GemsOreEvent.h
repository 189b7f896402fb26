#pragma once
// A gem ore: a rock in up to three layers of chunks (G_GemsColliderArray, outer
// first, each a group object with a polygon collider whose children are the
// chunks) round a gem. colliderCount counts the chunks still standing; once it
// is 8 or fewer the ore bursts open: every layer still standing goes with a
// burst of shards and "rocks_hit", and the gem grows into view (RevealGem,
// 0.2 s after the burst, 1 s with the tools that dig longer).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Resources.h"

namespace dw {

class GemsOreEvent : public Component {
public:
    GemsOreEvent() { callbacks_ = kUpdate; }

    static constexpr int kBurstAt = 8;      // chunks left when the ore bursts
    static constexpr int kBurstDone = 40;   // colliderCount once burst: it never bursts again

    std::vector<Ref<GameObject>> G_GemsColliderArray;  // "GemsCollider01", "02", "03"
    int colliderCount = 0;  // chunks standing (plus whatever the scene starts it at)
    Ref<GameObject> Gem_Transform;  // its child 0 is the gem, with a disabled grow tween (TweenScale)
    std::shared_ptr<Template> G_ParticlePre;  // the burst particle object

    Ref<GameObject> gemObject, carObject, burstObject;

    // What a script's probe line tells about an ore (the chunks still standing).
    static void RegisterProbeFacts();
    void Start() override;
    void Update() override;

    bool burst() const { return colliderCount == kBurstDone; }

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, G_GemsColliderArray, colliderCount, Gem_Transform, G_ParticlePre);
    }

private:
    void BreakOpen();
    Routine RevealGem();
};

}  // namespace dw
