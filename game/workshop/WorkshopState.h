#pragma once
// The workshop's class-wide state (the slots' flags, the drag lock, the hint
// step and the exit flag), forgotten in one go when the engine resets.
namespace dw {

struct WorkshopState {
    static void Reset();
};

}  // namespace dw
