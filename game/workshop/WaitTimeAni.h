#pragma once
// Ends the workshop once the tool is on: lets the finished demo digger drop,
// records the two wheels from the sprites they show and opens the level map,
// when the tool slot sets Workshop().isStartCoroutine (WorkshopState.h).
// While it waits for the drop, the finished digger celebrates: it hops a few
// times on its stand with bursts of sparkles, and is back at rest before it drops.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace dw {

class SparkleBurst;

class WaitTimeAni : public Component {
public:
    // The demo digger's wheel objects: [0] left, [1] right.
    std::vector<Ref<GameObject>> G_Wheels;
    // The burst of sparkles around the finished digger (optional).
    Ref<SparkleBurst> _Sparkles;

    // The celebration's hops, seconds after the tool is on; the second burst comes with "build_finish".
    struct Hop {
        float at;      // seconds after the tool is on
        float height;  // world units
        bool sparkles;
    };
    static constexpr Hop kHops[] = {{2.0f, 0.45f, true}, {2.75f, 0.3f, false}, {3.5f, 0.45f, true}, {4.25f, 0.2f, false}};
    static constexpr float kHopSeconds = 0.45f;

    void Awake() override;
    void Update() override;

    template <class S> static void Reflect(S& s) { DW_FIELDS(s, G_Wheels, _Sparkles); }

private:
    Routine ExitWorkshopRoutine();
    Routine CelebrateRoutine();
    void RecordWheels();
};

}  // namespace dw
