#pragma once
// The digger's gem holder, and the pouring of the held gems into the truck at
// the end of a level. Collected gems sit under the holder after its two
// display slots (children 0 and 1), so child gemCount + 1 is the newest. When
// the level end sets isStartGemAni, one gem is thrown every `time` seconds,
// newest first, until none is left.
#include "engine/core/Component.h"
#include "game/gems/GemsState.h"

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

    // Shared with the level end: pouring runs; gems held in the holder. Class-wide: GemsState.
    static inline bool& isStartGemAni = GemsState::Get().pouring;
    static inline int& gemCount = GemsState::Get().gemCount;

    float launchTimer = 0;
    int launchSpeedX = 0;
    Ref<Transform> holderTransform, gemSlotA, gemSlotB;
    Ref<SpriteRenderer> slotARenderer, slotBRenderer, launchedRenderer;
    Ref<Transform> truckBody;

    // What a script's probe line tells about the holder (the gems held, the pouring).
    static void RegisterProbeFacts();
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    // Throws the newest held gem towards the truck.
    void LaunchGem();

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, speed, minRandomSpeed, maxRandomSpeed, time);
    }

private:
    void StopPouring();
};

}  // namespace dw
