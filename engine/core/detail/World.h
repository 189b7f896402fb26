#pragma once
// Internal: owns every GameObject, keeps the per-phase lists of components
// that want Update / FixedUpdate / LateUpdate / OnGUI, runs the lifecycle
// (Awake, OnEnable, Start, OnDisable, OnDestroy) and destroys objects at the
// end of the frame. Game code uses GameObject, Component and the free
// functions Instantiate / Destroy instead.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace dw {

class Scene;

class World {
public:
    enum Phase { kUpdate = 0, kFixedUpdate = 1, kLateUpdate = 2, kOnGUI = 3 };

    static GameObject* NewObject(std::string name, Scene* scene, bool isTemplate);
    static void AdoptComponent(GameObject* go, std::unique_ptr<Component> c);

    // Lifecycle entry points.
    static void ActivateHierarchy(GameObject* go);    // after it became active in hierarchy
    static void DeactivateHierarchy(GameObject* go);  // before / as it became inactive
    static void EnableComponent(Component* c);
    static void DisableComponent(Component* c, bool objectDeactivating);

    static void RunStarts();
    static void RunPhase(Phase phase);
    static void ScheduleDestroy(Object* o, float delaySeconds);
    static void DestroyNow(Object* o);
    // Ends the frame: delayed destroys that are due, then everything marked.
    static void ProcessDestroys();
    static void FreeGraveyard();

    // Destroys every object of a scene (its roots and their children) at once.
    static void DestroySceneObjects(Scene* scene);
    static void DestroyEverything();  // engine shutdown
    static size_t ObjectCount();
    // Bumped whenever any object gains or loses a component (or an object is destroyed),
    // so a cache of who is on an object can tell it is stale by one compare.
    static uint64_t ComponentsVersion() { return componentsVersion_; }

private:
    static void DestroyObjectNow(GameObject* go);
    static void DestroyComponentNow(Component* c);
    static void AddToPhases(Component* c);
    static void RemoveFromPhases(Component* c);
    static void Compact(int phase);
    static inline uint64_t componentsVersion_ = 0;
};

}  // namespace dw
