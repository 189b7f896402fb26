#pragma once
// The pointer as the immediate-mode GUI sees it. The input module feeds it
// once per frame, in EnginePhase::Input, with the primary pointer (the mouse,
// or finger 0): SetPointer(down, position in GUI pixels, origin top-left).
// A press and a release between two GUI passes are both kept, so a tap that
// starts and ends within one frame still clicks.
#include "engine/core/Math.h"

namespace dw {

class GUIInput {
public:
    static void SetPointer(bool down, Vector2 screenPosTopLeft);

    static bool down();
    static Vector2 position();          // GUI pixels, origin top-left
    static bool pressedThisFrame();     // went down since the last GUI pass
    static bool releasedThisFrame();    // went up since the last GUI pass
    static Vector2 pressPosition();     // where it last went down
    static Vector2 releasePosition();   // where it last went up

    // Engine: after each GUI pass, and at shutdown.
    static void EndFrame();
    static void Reset();
};

}  // namespace dw
