/*
 * Keeps one shared record, created on first use; Reset assigns fresh defaults.
 */
#include "game/level/LevelState.h"

namespace dw {

LevelState& LevelState::Get() {
    static LevelState state;
    return state;
}

void LevelState::Reset() { Get() = LevelState(); }

}  // namespace dw
