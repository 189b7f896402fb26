/*
 * Counts trigger entries and, when the object that entered is named "轮_R", spawns one more copy of
 * the G_Background template.
 */
#include "game/menus/HomePage_BackgroundMove.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/core/App.h"

namespace dw {

void HomePage_BackgroundMove::OnTriggerEnter2D(Collider2D* other) {
    ++placedCount;
    App::Log("HomePage_BackgroundMove: " + std::to_string(placedCount));
    if (!other || other->gameObject()->name != "轮_R") return;
    if (!G_Background) {
        App::LogWarning("HomePage_BackgroundMove: \"" + name() + "\" has no G_Background; no piece is laid");
        return;
    }
    // The position comes from the running count, so with placedCount at 2 the piece lands at x =
    // 412; entries by other colliders advance it too.
    Instantiate(G_Background->root(), Vector3{placedCount * kPieceSpacing, 0, 0}, Quaternion{});
}

}  // namespace dw
