/*
 * Holds the one workshop record and resets it by assigning a fresh one in place, so references
 * from Get() stay valid.
 */
#include "game/workshop/WorkshopState.h"

namespace dw {

WorkshopState& WorkshopState::Get() {
    static WorkshopState state;
    return state;
}

void WorkshopState::Reset() { Get() = WorkshopState(); }

}  // namespace dw
