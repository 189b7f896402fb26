/*
 * Keeps the one record in a function-local static, built on first use; a reset assigns over it, so
 * references from Get stay valid.
 */
#include "game/gems/GemsState.h"

namespace dw {

GemsState& GemsState::Get() {
    static GemsState state;
    return state;
}

void GemsState::Reset() { Get() = GemsState(); }

}  // namespace dw
