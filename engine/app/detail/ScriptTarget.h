#pragma once
// What a script's TARGET names and where it is on screen. A TARGET is an
// object name, a path from a root ("Conveyor_Entirety/车1"), or "@Type": the
// first active object with a component of that registered type. The point
// aimed at is the centre of the object's enabled 2D collider, else of its
// renderer, else of its UI widget. Objects under a UI root are placed by the
// root; world objects as seen by the camera that draws their layer (the main
// camera when it does, else the deepest such camera).
#include <string>

#include "engine/core/Math.h"

namespace dw {

class GameObject;

class ScriptTarget {
public:
    // The active object `target` names; nullptr with *why when there is none.
    static GameObject* Find(const std::string& target, std::string* why);
    // Where to touch `object`: screen pixels, origin top-left. False with *why
    // when it has nothing to aim at, no camera shows it, or it is off screen.
    // With orPosition, an object with nothing to aim at counts by its transform's position.
    static bool ScreenCentre(const GameObject* object, Vector2* topLeftPx, std::string* why, bool orPosition = false);
    // An inactive object of that name or path (not "@Type"); nullptr when there is none.
    static GameObject* FindInactive(const std::string& target);
    // Find, then ScreenCentre.
    static bool Locate(const std::string& target, Vector2* topLeftPx, std::string* why);
    // Whether a point (pixels, origin top-left) lies on the screen.
    static bool OnScreen(Vector2 topLeftPx);
};

}  // namespace dw
