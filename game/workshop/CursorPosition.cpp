/*
 * Turns the workshop's step count into visible hints: Start resets the count, and Update reads it
 * again each frame, showing that step's hints and hiding the others.
 */
#include "game/workshop/CursorPosition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/workshop/WorkshopState.h"

namespace dw {

void CursorPosition::Start() {
    Workshop().cusorCount = 0;
    if (cursorPos.size() < 5) {
        Log::Warning("CursorPosition on '" + gameObject()->name + "': cursorPos needs five hints, has " +
                     std::to_string(cursorPos.size()) + "; the missing ones are skipped");
    }
}

void CursorPosition::Show(size_t hint, bool shown) {
    if (hint >= cursorPos.size()) return;
    if (GameObject* go = cursorPos[hint].get()) {
        if (go->activeSelf() != shown) go->SetActive(shown);
    }
}

void CursorPosition::Update() {
    const int cusorCount = Workshop().cusorCount;
    // A count of 4 is let through although no hint matches it, so that the last hint gets hidden.
    // Beyond 4 the hints stay as they are.
    if (cusorCount < 0 || cusorCount > 4) return;
    // Hint 0 and 1 belong to the wheel step; then one hint per step.
    const bool wheels = cusorCount == 0;
    Show(0, wheels);
    Show(1, wheels);
    Show(2, cusorCount == 1);
    Show(3, cusorCount == 2);
    Show(4, cusorCount == 3);
}

}  // namespace dw
