#pragma once
// The wide-screen rule shared by the corner elements of several screens: on a
// screen wider than 2:1 they move in from the edge by a fixed offset per kind.
#include <functional>

#include "engine/core/Reflect.h"

namespace dw {

class GameObject;

enum class DetectionKind { None = 0, Home = 1, Ad = 2, AdClose = 3, Rate = 4 };

class Detection {
public:
    // True when the main camera's aspect ratio (width / height) is above 2.0;
    // false without a main camera.
    static bool IsWideScreen();
    // Runs `action` at once on a wide screen; otherwise (or for an empty action) nothing.
    static void RunOnWideScreen(const std::function<void()>& action);
    // On a wide screen sets the object's local x to WideScreenOffsetX(kind)
    // (virtual pixels under the UI root), keeping y and z; kinds without an
    // offset leave the object alone.
    static void PlaceForWideScreen(GameObject* object, DetectionKind kind);
    // The local x for a kind; false for None and values outside the enum.
    static bool WideScreenOffsetX(DetectionKind kind, float* x);
};

}  // namespace dw

DW_ENUM_NAMES(dw::DetectionKind, "None", "Home", "Ad", "AdClose", "Rate")
