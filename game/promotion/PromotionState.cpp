#include "game/promotion/PromotionState.h"

namespace dw {

PromotionState& PromotionState::Get() {
    static PromotionState state;
    return state;
}

// Assigned over rather than replaced: the components' names refer into this one record.
void PromotionState::Reset() { Get() = PromotionState(); }

}  // namespace dw
