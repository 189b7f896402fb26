/*
 * Converts between world, screen, viewport and GUI points for orthographic cameras and keeps a
 * list of those that are awake. ViewFor derives the view from the transform and orthographicSize
 * on every call, so moving the camera needs no refresh. Awake enters a camera in the list, and
 * main and allCameras search it.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace dw {
namespace {
// Plain pointers that own nothing, in waking order. A camera must leave the list before its memory
// goes.
std::vector<Camera*>& Registered() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera::Camera() { callbacks_ = 0; }

// Repeats the removal in OnDestroy, so a camera deleted without that call leaves no dangling
// pointer.
Camera::~Camera() {
    auto& r = Registered();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void Camera::Awake() {
    auto& r = Registered();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Camera::OnDestroy() {
    auto& r = Registered();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const { return Screen::height() > 0 ? float(Screen::width()) / float(Screen::height()) : 1.0f; }

float Camera::pixelsPerUnit() const { return ViewFor(Screen::width(), Screen::height()).pixelsPerUnit; }

CameraView Camera::ViewFor(int width, int height) const {
    CameraView v;
    const Vector3 p = transform()->position();
    v.center = {p.x, p.y};
    // Zero, negative and NaN sizes all become 1e-4, which keeps the division below finite. A size
    // of 5 on a 720 pixel high screen gives 72 pixels per unit.
    const float size = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
    v.pixelsPerUnit = float(height) / (2.0f * size);
    v.width = width;
    v.height = height;
    v.cullingMask = cullingMask;
    return v;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const CameraView v = ViewFor(Screen::width(), Screen::height());
    const Vector2 px = v.WorldToPixel({world.x, world.y});
    // WorldToPixel counts y down from the top, so it is flipped to the bottom-left origin.
    return {px.x, float(v.height) - px.y, world.z - transform()->position().z};
}

// On a 1280x720 screen with size 5 and the camera at the origin, (1280, 360) gives x = 640 / 72,
// about 8.89, and y = 0.
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const CameraView v = ViewFor(Screen::width(), Screen::height());
    const Vector3 p = transform()->position();
    return {p.x + (screen.x - v.width * 0.5f) / v.pixelsPerUnit, p.y + (screen.y - v.height * 0.5f) / v.pixelsPerUnit,
            p.z + screen.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 s = WorldToScreenPoint(world);
    // At least 1, so a screen without size does not divide by zero.
    const float w = float(std::max(1, Screen::width())), h = float(std::max(1, Screen::height()));
    return {s.x / w, s.y / h, s.z};
}

Rect Camera::worldRect() const { return ViewFor(Screen::width(), Screen::height()).worldRect(); }

// The same flip in both directions, using the current screen height; a point taken through both
// comes back unchanged.
Vector2 Camera::ScreenToGUI(Vector2 screen) { return {screen.x, float(Screen::height()) - screen.y}; }
Vector2 Camera::GUIToScreen(Vector2 gui) { return {gui.x, float(Screen::height()) - gui.y}; }

Camera* Camera::main() {
    for (Camera* c : Registered())
        if (c->IsAlive() && c->isActiveAndEnabled() && c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

// Returns a new list in waking order, not by depth, so a caller that draws has to sort it.
std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Registered())
        if (c->IsAlive() && c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

}  // namespace dw
