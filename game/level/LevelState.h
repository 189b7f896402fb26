#pragma once
// The level feature's class-wide state in one record, forgotten when the
// engine resets (GameWiring). The components keep their own names for it:
// VioltSceneArriveFinishEvent::IsMove is `arrivalDriving` here.
namespace dw {

struct LevelState {
    bool arrivalDriving = false;  // the digger is being driven from the arrival line to the stop line

    static LevelState& Get();
    static void Reset();
};

}  // namespace dw
