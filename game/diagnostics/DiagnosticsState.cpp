/*
 * Holds one shared record, created on first use and reset in place.
 */
#include "game/diagnostics/DiagnosticsState.h"

namespace dw {

DiagnosticsState& DiagnosticsState::Get() {
    static DiagnosticsState state;
    return state;
}

void DiagnosticsState::Reset() { Get() = DiagnosticsState(); }

}  // namespace dw
