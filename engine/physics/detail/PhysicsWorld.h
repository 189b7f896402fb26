#pragma once
// Internal: the one Box2D world and the bookkeeping around its step — bodies
// moved from code are teleported before it, poses are written back to the
// transforms after it (parents first), then the contact calls go out.
// Game code uses Physics2D and the components instead.
#include <memory>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Math.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/detail/ContactTracker.h"

namespace dw {
class Collider2D;
class Component;
class Joint2D;
class Transform;
}

namespace dw::detail {

struct PhysicsBody;

class PhysicsWorld {
public:
    static PhysicsWorld& Get();

    // The world, made on first use.
    b2World& world();
    bool hasWorld() const { return world_ != nullptr; }
    b2World* worldIfAny() const { return world_.get(); }
    // A static body at the origin for joints and constraints that hold a body to the world.
    b2Body* ground();
    ContactTracker& contacts() { return contacts_; }
    // The collision matrix, read from settings.json on first use after a reset.
    LayerMatrix& layers();
    void ConfigureLayers(const nlohmann::json& physics, const std::string& file);
    // A collider changed its filter: pairs it may now form are looked for before the next step.
    void NoteRefiltered() { refiltered_ = true; }

    // Bodies and joints in the world, in the order they came.
    void Add(PhysicsBody* body);
    void Remove(PhysicsBody* body);
    void AddJoint(Joint2D* joint);
    void RemoveJoint(Joint2D* joint);
    // A body gained or lost a collider.
    void NoteCollidersChanged() { orderDirty_ = true; }

    // A body at its transform's pose, or null (with an error) while the world is stepping.
    b2Body* CreateBody(b2BodyDef def, PhysicsBody* record);
    void DestroyBody(b2Body* body);
    // Everything a step does, with Time::fixedDeltaTime.
    void Step(float dt);
    // Teleports bodies moved from code, rebuilds shapes whose place changed and
    // refilters colliders whose object changed layer (or the matrix changed).
    void SyncFromTransforms();
    void Reset();

    Vector2 gravity{0, -9.81f};
    bool queriesHitTriggers = true;
    bool queriesStartInColliders = true;
    int velocityIterations = 8;
    int positionIterations = 3;

    // Where a transform puts a body: world position and z angle in radians,
    // the angle taken as close to `near` as whole turns allow.
    static void PoseOf(const Transform* t, b2Vec2& position, float& angle, float near = 0);
    static int DepthOf(const Transform* t);
    static void Teleport(PhysicsBody& body);
    // "Level/Truck/wheel: CircleCollider2D", for log lines.
    static std::string Describe(const Component* c);

private:
    PhysicsWorld() = default;
    void WriteBack();
    void SortWriteOrder();

    class Goodbyes final : public b2DestructionListener {
    public:
        void SayGoodbye(b2Joint* joint) override;
        void SayGoodbye(b2Fixture*) override {}
    };

    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;
    ContactTracker contacts_;
    LayerMatrix layers_;
    bool layersLoaded_ = false;
    bool refiltered_ = false;
    Goodbyes goodbyes_;
    std::vector<PhysicsBody*> bodies_;
    std::vector<Joint2D*> joints_;
    std::vector<PhysicsBody*> writeOrder_;
    std::vector<PhysicsBody*> nested_;  // the bodies marked nested, in the order they came
    bool orderDirty_ = true;
};

}  // namespace dw::detail
