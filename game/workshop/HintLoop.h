#pragma once
// Moves a waiting hint so a child sees what to do: the dashed ring breathes
// and turns, and the hand presses on the menu on the belt, drags to the ring
// and goes back, over and over. Any touch (or a part held, or the belt
// moving) stops the loop at once and puts the hint back as it was drawn; it
// starts again from the beginning after idleDelay seconds without one.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace dw {

class HintLoop : public Component {
public:
    HintLoop() { callbacks_ = kUpdate; }

    // The hint's ring and hand; children named "Ring" and "Hand" when not set.
    Ref<Transform> _Ring, _Hand;
    // World units: where the hand picks a part up (the centre of the menu on the belt).
    Vector3 menuPoint{0, 0.1f, 0};
    float idleDelay = 1.5f;  // seconds without a touch before the loop starts again

    static constexpr float kHandCycle = 3.2f;   // seconds: press, drag, let go, go back, wait
    static constexpr float kRingBeat = 1.0f;    // seconds per breath of the ring
    static constexpr float kRingTurn = 30.0f;   // degrees per second

    // True while the loop plays (between a touch and the end of the idle delay it does not).
    bool looping() const { return looping_; }
    // True while something stops the loop: a finger or the mouse is down, or the drag lock is held.
    static bool Touched();

    void Start() override;
    void OnEnable() override;
    void Update() override;

    template <class S> static void Reflect(S& s) { DW_FIELDS(s, _Ring, _Hand, menuPoint, idleDelay); }

private:
    void Rest();
    void Pose(float t);

    bool started_ = false, looping_ = false;
    float idle_ = 0, time_ = 0;
    Vector3 ringScale_{1, 1, 1}, ringAngles_, handLocal_, handScale_{1, 1, 1};
};

}  // namespace dw
