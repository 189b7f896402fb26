#pragma once
// The shape an object has in the 2D physics world, the base of the box,
// circle, polygon and edge colliders. A collider belongs to the nearest
// enabled Rigidbody2D on its object or above it; with none it is fixed in
// place at its own transform (moving the transform from code moves it).
// The transform's scale applies to the shape. A trigger reports overlaps
// (OnTriggerEnter2D / Stay2D / Exit2D) and pushes nothing; a solid collider
// reports OnCollisionEnter2D / Stay2D / Exit2D. Disabling, destroying or
// deactivating a touching collider sends the exit calls at once.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Bounds2D.h"

class b2Fixture;
class b2Shape;

namespace dw {

class Rigidbody2D;
namespace detail {
struct PhysicsBody;
class PhysicsWorld;

// Where a collider's local points land in its body's frame: scaled by the
// collider transform's lossy scale, turned and moved by its pose relative to the body.
struct ShapeFrame {
    float x = 0, y = 0;        // collider origin in the body frame, world units
    float angle = 0;           // radians, relative to the body
    float sx = 1, sy = 1;      // lossy scale of the collider's transform
    Vector2 Apply(Vector2 local) const;
    float RadiusScale() const;  // circles scale by the larger |scale| axis
    bool SameAs(const ShapeFrame& o) const;
};
}  // namespace detail

class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    Vector2 offset() const { return offset_; }  // local units, before the transform's scale
    void setOffset(Vector2 offset);
    float density() const { return density_; }  // kg per square unit (used with useAutoMass and for the centre of mass)
    void setDensity(float density);
    float friction() const { return friction_; }  // 0: ice; mixed with the other collider's as sqrt(a·b)
    void setFriction(float friction);
    float bounciness() const { return bounciness_; }  // 0..1, the larger of the two colliders' counts
    void setBounciness(float bounciness);

    // The body this collider moves with; nullptr when it is fixed in place.
    Rigidbody2D* attachedRigidbody() const;
    // World-space box around the shape; empty (zero size at the transform) while not in the world.
    Bounds2D bounds() const;
    // Whether a world point is inside the shape (edges contain no points).
    bool OverlapPoint(Vector2 worldPoint) const;
    // Whether this collider currently touches (or, for triggers, overlaps) the other.
    bool IsTouching(const Collider2D* other) const;

    // Internal, for the physics module.
    detail::PhysicsBody* attachment() const { return attached_; }
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
    bool inWorld() const { return live_; }
    // Recomputes which body this belongs to and rebuilds the shape if its place changed.
    void RefreshAttachment();
    void Detach();                 // removes the shape from the world
    bool NeedsRebuild() const;     // its transform moved relative to its body, or its scale changed
    void Rebuild();
    // Whether the fixtures' filters predate the object's layer or the matrix version.
    bool FilterStale(uint32_t matrixVersion) const;
    // Gives the fixtures the filter of the object's current layer.
    void RefreshFilter();
    void OnWorldReset();
    uint64_t seenStamp = 0;
    Transform* ownTransform() const { return transform_; }  // transform(), without the lookup
    unsigned listenersSeenIn = 0;  // contact dispatch that last looked for listeners
    bool hasListeners = false;
    uint64_t listensAt = ~uint64_t(0);  // the listener version `listens` was worked out at
    bool listens = false;
    // Mass data of the shapes for `density`: kg, centre (body frame), inertia about the body origin.
    void AccumulateMass(float& mass, double& cx, double& cy, double& inertia) const;

    template <class S> static void ReflectCommon(S& s) {
        s.template Property<bool>("isTrigger", &Collider2D::isTrigger, &Collider2D::setIsTrigger);
        s.template Property<Vector2>("offset", &Collider2D::offset, &Collider2D::setOffset);
        s.template Property<float>("density", &Collider2D::density, &Collider2D::setDensity);
        s.template Property<float>("friction", &Collider2D::friction, &Collider2D::setFriction);
        s.template Property<float>("bounciness", &Collider2D::bounciness, &Collider2D::setBounciness);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Adds the shapes for this collider in its body's frame; a shape that
    // cannot be made (degenerate after scaling) is skipped with a warning.
    virtual void BuildShapes(const detail::ShapeFrame& frame, const std::function<void(const b2Shape&)>& add) = 0;
    // Subclasses call this when their shape settings change.
    void ShapeChanged();
    // One warning per collider until its shape is good again, so a collider
    // squashed to nothing by a tween does not flood the log.
    void WarnDegenerate(const std::string& what);

private:
    detail::ShapeFrame CurrentFrame(const detail::PhysicsBody& body) const;
    Rigidbody2D* FindBody() const;
    void AttachTo(detail::PhysicsBody* body);
    void CreateFixtures();
    void DestroyFixtures();
    void MakeOwnBody();
    void DropOwnBody();

    bool isTrigger_ = false;
    Vector2 offset_;
    float density_ = 1;
    float friction_ = 0.4f;
    float bounciness_ = 0;

    bool live_ = false;  // between OnEnable and OnDisable
    Transform* transform_ = nullptr;
    bool warned_ = false;
    detail::PhysicsBody* attached_ = nullptr;
    std::unique_ptr<detail::PhysicsBody> ownBody_;  // the fixed body of a collider with no Rigidbody2D
    std::vector<b2Fixture*> fixtures_;
    detail::ShapeFrame builtFrame_;
    int filterLayer_ = 0;          // the layer, and the matrix version, the fixtures' filters came from
    uint32_t filterVersion_ = 0;
};

}  // namespace dw
