/*
 * Holds one record, built on first use; Reset assigns defaults in place, so references from Get
 * stay valid.
 */
#include "game/menus/MenusState.h"

namespace dw {

MenusState& MenusState::Get() {
    static MenusState state;
    return state;
}

void MenusState::Reset() { Get() = MenusState(); }

}  // namespace dw
