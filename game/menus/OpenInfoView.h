#pragma once
// Opens one of the information views (privacy notes, contact) over the
// scene: the template `name` from the built-in resources, as a child of the
// UI root, registered with the scene's back key. Returns the view, or nullptr
// (with one error line) when the template is missing or there is no UI root.
#include <string>

namespace dw {

class GameObject;

GameObject* OpenInfoView(const std::string& name);

}  // namespace dw
