#pragma once
// The arrival line of a level: when the digger's right wheel crosses it, eight
// balloons float up one after another and the digger drives itself on to the
// stop line (VioltStopPosition), out of the child's hands.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/level/LevelState.h"

namespace dw {

class DiggerMove;

class VioltSceneArriveFinishEvent : public Component {
public:
    VioltSceneArriveFinishEvent() { callbacks_ = kFixedUpdate; }

    std::vector<Ref<GameObject>> G_BalloonArray;  // eight balloons, tied along the line
    // The digger is being driven to the stop line; the stop line clears it. Class-wide: LevelState.
    static inline bool& IsMove = LevelState::Get().arrivalDriving;
    Ref<DiggerMove> digger;

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    // Rolls the digger right while its wheels turn slower than 250 degrees per second.
    void FixedUpdate() override;

    template <class S> static void Reflect(S& s) { DW_FIELDS(s, G_BalloonArray); }

private:
    Routine BalloonSoundRoutine();
};

}  // namespace dw
