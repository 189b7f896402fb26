#pragma once
// The welding flash a slot shows while a part is welded on: a copy of the
// effect template at the mount point, drawn at a given sorting order, gone
// after two seconds.
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Resources.h"

namespace dw {

class GameObject;

class PartEffect {
public:
    // The copy (null with a warning when there is no template). Position in world units.
    static GameObject* Spawn(const std::shared_ptr<Template>& effect, Vector3 worldPosition, int sortingOrder,
                             const std::string& slotName);
};

}  // namespace dw
