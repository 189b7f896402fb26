#pragma once
// A trigger past the end of a gravel bridge: five seconds after the right
// wheel rolls in, whatever is left of the bridge crumbles and falls; then the
// trigger removes itself. It works once.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/level/GravelDropOutAni.h"

namespace dw {


class GravelBridgeEvent : public Component {
public:
    GravelBridgeEvent() { callbacks_ = 0; }

    std::vector<Ref<GravelDropOutAni>> gravels;  // the pieces

    void OnTriggerEnter2D(Collider2D* other) override;

    template <class S> static void Reflect(S& s) { s.Field("gravels", &GravelBridgeEvent::gravels); }

private:
    Routine CrumbleRoutine();
    bool crumbling_ = false;
};

}  // namespace dw
