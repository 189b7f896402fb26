#pragma once
// The driving feature's class-wide state in one record, forgotten when the
// engine resets (GameWiring). The components keep their own names for it:
// DiggerMove::isTriggerAni is `toolAnimating` here.
namespace dw {

struct DrivingState {
    bool toolAnimating = false;  // a mining tool animation is running

    static DrivingState& Get();
    static void Reset();
};

}  // namespace dw
