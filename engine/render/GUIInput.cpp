/*
 * Turns pointer samples into press and release edges for code that polls once a frame. SetPointer
 * writes one file-wide state, the getters read it, and EndFrame drops the edges, so it must come
 * after the last reader.
 */
#include "engine/render/detail/GUIInput.h"

namespace dw {
namespace {
struct State {
    bool down = false;
    Vector2 position, pressAt, releaseAt;
    bool pressed = false, released = false;
};
State gState;
}  // namespace

void GUIInput::SetPointer(bool down, Vector2 screenPosTopLeft) {
    gState.position = screenPosTopLeft;
    // Both edges can be set in one frame: down then up before EndFrame leaves pressed and released
    // true.
    if (down && !gState.down) {
        gState.pressed = true;
        gState.pressAt = screenPosTopLeft;
    } else if (!down && gState.down) {
        gState.released = true;
        gState.releaseAt = screenPosTopLeft;
    }
    gState.down = down;
}

bool GUIInput::down() { return gState.down; }
Vector2 GUIInput::position() { return gState.position; }
bool GUIInput::pressedThisFrame() { return gState.pressed; }
bool GUIInput::releasedThisFrame() { return gState.released; }
Vector2 GUIInput::pressPosition() { return gState.pressAt; }
Vector2 GUIInput::releasePosition() { return gState.releaseAt; }

void GUIInput::EndFrame() {
    gState.pressed = false;
    gState.released = false;
}

void GUIInput::Reset() { gState = State{}; }

}  // namespace dw
