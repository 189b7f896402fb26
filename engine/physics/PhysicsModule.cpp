/*
 * Links the physics to the engine: it registers the component types and passes each fixed step and
 * each reset on to the single PhysicsWorld.
 */
#include "engine/physics/detail/PhysicsModule.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace dw {

void PhysicsModule::Register() {
    DW_COMPONENTS(Rigidbody2D, BoxCollider2D, CircleCollider2D, PolygonCollider2D, EdgeCollider2D, WheelJoint2D, HingeJoint2D,
                  SpringJoint2D);
}
// The step length is read on every call, so a changed fixedDeltaTime counts from the next step on.
void PhysicsModule::Step() { detail::PhysicsWorld::Get().Step(Time::fixedDeltaTime()); }
void PhysicsModule::Reset() { detail::PhysicsWorld::Get().Reset(); }

}  // namespace dw
