#pragma once
// Pontoons float only while the digger is on them. This trigger and its
// PontoonExitEvent hold every pontoon frozen at rest when the scene starts; a
// wheel entering this one sets them floating (the water carries them).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody2D.h"

namespace dw {


class PontoonEnterEvent : public Component {
public:
    PontoonEnterEvent() { callbacks_ = 0; }

    std::vector<Ref<Rigidbody2D>> PontoonArray;

    void Start() override;

    template <class S> static void Reflect(S& s) { s.Field("PontoonArray", &PontoonEnterEvent::PontoonArray); }

    // Shared with PontoonExitEvent: every constraint and at rest, or no constraints.
    static void Freeze(const std::vector<Ref<Rigidbody2D>>& pontoons);
    static void Float(const std::vector<Ref<Rigidbody2D>>& pontoons);
};

}  // namespace dw
