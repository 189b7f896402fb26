#pragma once
// Who drives the digger (`ControllerType`) and which phase and driver
// animation it is in (`PlayerAniState`). Level props take the digger by
// setting AnimatorController and hand it back with NoneController or
// InertiaController; the numbers are part of that contract.
#include "engine/core/FieldCodec.h"

namespace dw {

enum class ControllerType {
    DefultController = 0,    // nothing per frame
    NoneController = 1,      // parked
    PlayerController = 2,    // a finger drives
    AnimatorController = 3,  // taken over by an animation or a prop
    InertiaController = 4,   // rolling out
    SystemController = 5,    // nothing per frame
};

enum class PlayerAniState {
    None = 0,  // engine off
    Idle = 1,
    NormalDriving = 2,
    Handbrake = 3,
    Mine = 4,
    Happy = 5,
};

// The content and trace name of a value ("PlayerController"); "?" for a number outside the list.
template <class E> const char* NameOf(E value) {
    for (const auto& [name, v] : EnumTraits<E>::pairs())
        if (v == int(value)) return name.c_str();
    return "?";
}

}  // namespace dw

DW_ENUM_NAMES(dw::ControllerType, "DefultController", "NoneController", "PlayerController", "AnimatorController",
              "InertiaController", "SystemController")
DW_ENUM_NAMES(dw::PlayerAniState, "None", "Idle", "NormalDriving", "Handbrake", "Mine", "Happy")
