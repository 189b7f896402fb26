#pragma once
// The digger's gem holder, and the pouring of the held gems into the truck at
// the end of a level. Collected gems sit under the holder after its two
// display slots (children 0 and 1), so child gemCount + 1 is the newest. When
// the level end sets isStartGemAni, one gem is thrown every `time` seconds,
// newest first, until none is left.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace dw {

class SpriteRenderer;
class Transform;

class GemsAnimation : public Component {
public:
    GemsAnimation() { callbacks_ = kFixedUpdate; }

    float speed = 0;            // upward launch strength
    int minRandomSpeed = 0;     // sideways launch strength, drawn from [min, max)
    int maxRandomSpeed = 0;
    float time = 0.2f;          // seconds between two thrown gems

    // Shared with the level end: pouring runs; gems held in the holder.
    static inline bool isStartGemAni = false;
    static inline int gemCount = 0;

    float launchTimer = 0;
    int launchSpeedX = 0;
    Ref<Transform> holderTransform, gemSlotA, gemSlotB;
    Ref<SpriteRenderer> slotARenderer, slotBRenderer, launchedRenderer;
    Ref<Transform> truckBody;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    // Throws the newest held gem towards the truck.
    void LaunchGem();

    template <class S> static void Reflect(S& s) {
        s.Field("speed", &GemsAnimation::speed);
        s.Field("minRandomSpeed", &GemsAnimation::minRandomSpeed);
        s.Field("maxRandomSpeed", &GemsAnimation::maxRandomSpeed);
        s.Field("time", &GemsAnimation::time);
    }

private:
    void StopPouring();
};

}  // namespace dw
