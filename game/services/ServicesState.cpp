/*
 * Holds one record, built on first use; Reset overwrites it in place.
 */
#include "game/services/ServicesState.h"

namespace dw {

ServicesState& ServicesState::Get() {
    static ServicesState state;
    return state;
}

void ServicesState::Reset() { Get() = ServicesState(); }

}  // namespace dw
