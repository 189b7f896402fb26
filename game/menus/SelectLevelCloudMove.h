#pragma once
// Two clouds drifting right over the level map; one that reaches x = 60
// starts again at x = -60.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace dw {

class SelectLevelCloudMove : public Component {
public:
    SelectLevelCloudMove() { callbacks_ = kUpdate; }

    static constexpr float kWrapX = 60;  // world units

    std::vector<Ref<GameObject>> G_Cloud;  // exactly two
    float F_Speed = 0;                     // world units per second

    void Update() override;

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, G_Cloud, F_Speed);
    }
};

}  // namespace dw
