/*
 * Holds the single record, made on first use; Reset overwrites it in place, so references from
 * Get() stay valid.
 */
#include "game/core/CoreState.h"

namespace dw {

CoreState& CoreState::Get() {
    static CoreState state;
    return state;
}

void CoreState::Reset() { Get() = CoreState(); }

}  // namespace dw
