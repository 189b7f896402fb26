#pragma once
// The workshop's drag lock, shared by every part menu and the conveyor: only
// one part may be held, flying back or being mounted at a time, and nothing
// may be taken while the belt moves.
namespace dw {

class IsDrag {
public:
    // A part is held, flying back, being mounted, or the conveyor is moving.
    static inline bool IsDraging = false;
    // Presses since the last release; only the first one is accepted.
    static inline int index = 0;

    // Back to "nothing held" (engine reset and a fresh workshop).
    static void Reset();
};

}  // namespace dw
