#pragma once
// A wide trigger below the track: a digger that falls into it (through a gap,
// off a bridge) is put back on the ground a little behind where it fell, at
// the last respawn point left of it when the level has any, upright and at
// rest. The camera follows the body, so it comes back too.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace dw {

class LevelGround;

class SafetyNet : public Component {
public:
    SafetyNet() { callbacks_ = 0; }

    Ref<LevelGround> ground;                  // where to stand the digger when no respawn point fits
    std::vector<Ref<Transform>> T_RespawnPoints;  // optional: safe spots on the track, any order
    float backOff = 4;                        // world units behind the fall to put it back
    float lift = 1;                           // world units above the ground

    void OnTriggerEnter2D(Collider2D* other) override;

    int putBacks() const { return putBacks_; }

    template <class S> static void Reflect(S& s) {
        s.Field("ground", &SafetyNet::ground);
        s.Field("T_RespawnPoints", &SafetyNet::T_RespawnPoints);
        s.Field("backOff", &SafetyNet::backOff);
        s.Field("lift", &SafetyNet::lift);
    }

private:
    float lastPutBack_ = -1000;  // game seconds
    int putBacks_ = 0;
};

}  // namespace dw
