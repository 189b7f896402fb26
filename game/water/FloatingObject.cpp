/*
 * Follows the object's position, rotation and scale when placing the box centre.
 */
#include "game/water/FloatingObject.h"

#include "engine/core/Transform.h"

namespace dw {

Vector3 FloatingObject::WorldCenter() const { return transform()->TransformPoint({m_Center.x, m_Center.y, 0}); }

}  // namespace dw
