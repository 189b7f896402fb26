#pragma once
// A behaviour attached to a GameObject. The engine calls its lifecycle hooks
// in this order: Awake (when created, also inside Instantiate), OnEnable,
// Start (once, before its first Update), Update / FixedUpdate / LateUpdate,
// OnGUI, OnDisable, OnDestroy. Inactive objects get no calls until activated.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "engine/core/Routine.h"

namespace dw {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
class ComponentSchema;

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    template <class T> std::vector<T*> GetComponents() const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Contact hooks, delivered after the physics step.
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

    // Visibility hooks, from the object's renderer and every camera.
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    // Routines owned by this component: started at once (they run to their first
    // wait inside this call), stopped when the owner is destroyed or deactivated.
    // A member coroutine of another component is refused (an error line, an empty
    // handle): start it on that component, `other->StartRoutine(other->Run())`.
    RoutineHandle StartRoutine(Routine routine, std::string name = {});
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // The registered type name ("MgrAudio", "SpriteRenderer"); empty for unregistered kinds.
    const std::string& typeName() const;
    const ComponentSchema* schema() const { return schema_; }
    // Calls a method that content may call by name (animation events, UI bindings).
    // Returns false (with a warning) when this kind has no such method.
    bool Invoke(const std::string& method, const struct MethodArg& arg);

    // Which per-frame calls this kind wants; engine components switch most off.
    enum Callbacks : uint8_t {
        kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4, kOnGUI = 8, kAll = 15
    };

protected:
    uint8_t callbacks_ = kAll;

private:
    friend class GameObject;
    friend class World;
    friend class ComponentRegistry;
    friend class ContentLoader;
    GameObject* gameObject_ = nullptr;
    const ComponentSchema* schema_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable did not yet
    int slot_[4] = {-1, -1, -1, -1};  // positions in the world's per-phase lists
    int startSlot_ = -1;
};

}  // namespace dw

#include "engine/core/GameObject.h"

namespace dw {
template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
}  // namespace dw
