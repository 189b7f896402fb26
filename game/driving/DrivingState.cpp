/*
 * Holds one record and resets it by assigning over it, so references bound to its members, such as
 * DiggerMove::isTriggerAni, stay valid.
 */
#include "game/driving/DrivingState.h"

namespace dw {

DrivingState& DrivingState::Get() {
    static DrivingState state;
    return state;
}

void DrivingState::Reset() { Get() = DrivingState(); }

}  // namespace dw
