#pragma once
// Internal: the one place that edits the object tree. Every edit goes through
// here (Transform's SetParent and sibling order, the content loader placing
// what it built, Instantiate's copies, destruction, DontDestroyOnLoad), so the
// parent's children, the scene's roots, the scene a root belongs to, the
// transforms' change stamps and activeInHierarchy always agree.
//
//     Hierarchy::Detach(go);                       // out of its parent's children or its scene's roots
//     Hierarchy::AttachTo(go, parent, 0);          // first child of parent
//     Hierarchy::AttachToScene(go, scene);         // last root of scene
//
// Lifecycle calls are the caller's: Attach* only reports whether the object
// became active or inactive in the hierarchy, for the caller to run Awake /
// OnEnable or OnDisable when it is live.
namespace dw {

class GameObject;
class Scene;
class Transform;

class Hierarchy {
public:
    // How an attach changed the object's activeInHierarchy.
    enum class Change { None, Activated, Deactivated };

    // Out of its parent's children, or its scene's roots; it keeps its scene until attached again.
    static void Detach(GameObject* go);
    // As a child of `parent` at `index` (clamped; < 0: last). Detaches it first.
    static Change AttachTo(GameObject* go, Transform* parent, int index = -1);
    // As a root of `scene` at `index` (clamped; < 0: last). Detaches it first.
    static Change AttachToScene(GameObject* go, Scene* scene, int index = -1);
    // Its place among its siblings (or among its scene's roots); clamped.
    static void SetSiblingIndex(GameObject* go, int index);
    static int SiblingIndex(const GameObject* go);
    // Forgets a scene's roots at once (they are being destroyed with it).
    static void ClearRoots(Scene* scene);

private:
    static Change Refresh(GameObject* go, bool wasActive);
};

}  // namespace dw
