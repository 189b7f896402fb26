/*
 * Puts the shared drag lock and press count back to idle.
 */
#include "game/workshop/IsDrag.h"

namespace dw {

void IsDrag::Reset() {
    IsDraging = false;
    index = 0;
}

}  // namespace dw
