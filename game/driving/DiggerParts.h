#pragma once
// Finds the parts of a level digger by their contract names ("Car",
// "CenterPoint", "Player_Animator", ...): first inside the digger the caller
// belongs to, so that a second digger in the scene cannot answer, then in the
// whole scene.
#include <string_view>

namespace dw {

class GameObject;
class DiggerMove;

class DiggerParts {
public:
    // The active object of that name below the root of `near` (itself included), else any active one in the scene.
    static GameObject* Find(const GameObject* near, std::string_view name);
    // Likewise by tag.
    static GameObject* FindWithTag(const GameObject* near, std::string_view tag);
    // The DiggerMove of the scene object "Car"; nullptr when there is none.
    static DiggerMove* Digger();
};

}  // namespace dw
