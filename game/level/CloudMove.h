#pragma once
// Clouds drifting across the sky in three layers, the nearer layers faster:
// each layer has two cloud sprites that take turns, and a cloud that drifts
// past F_EndX comes back in at -F_StartX in the same frame.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/Object.h"

namespace dw {

class CloudMove : public Component {
public:
    CloudMove() { callbacks_ = kUpdate; }

    std::vector<Ref<GameObject>> cloud;  // three layers, far to near; each with two cloud children
    float speed = 0.3f;                  // world units per second of the far layer; layer k moves (k + 1) times as fast
    float F_StartX = 12, F_EndX = 12;    // local x: a cloud at F_EndX or beyond jumps back to -F_StartX

    void Update() override;

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, cloud, speed, F_StartX, F_EndX);
    }
};

}  // namespace dw
