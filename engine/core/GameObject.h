#pragma once
// A scene object: a name, a tag, a layer, an active flag, a Transform and the
// components attached to it. Objects are created in the active scene, found
// by name, path, tag or component kind, and destroyed at the end of the frame.
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace dw {

class Component;
class Transform;
class Scene;

class GameObject : public Object {
public:
    // Creates an active object with a Transform at the root of the active scene.
    static GameObject* Create(std::string name = "GameObject");
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    Transform* transform() const { return transform_; }
    Scene* scene() const;
    // True for the objects of an object template (an asset): they never get lifecycle calls.
    bool isTemplate() const { return isTemplate_; }

    template <class T> T* AddComponent();
    // By registered type name; nullptr with an error line when the kind is unknown.
    Component* AddComponent(const std::string& typeName);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    Component* GetComponent(const std::string& typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Active objects only. A name with '/' is a path from a root ("a/b/c").
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    template <class T> static T* FindObjectOfType(bool includeInactive = false);
    template <class T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    // The hierarchy seen from objects (the Transform has the full interface).
    int childObjectCount() const;
    GameObject* childObject(int index) const;
    GameObject* parentObject() const;

    // Internal: attach an already constructed component (used by AddComponent and the loader).
    Component* AttachComponent(std::unique_ptr<Component> component);

private:
    friend class World;
    friend class Transform;
    friend class ContentLoader;
    friend class Hierarchy;
    GameObject();
    void RefreshActiveInHierarchy(bool parentActive);

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;       // for roots; children ask their root
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool isTemplate_ = false;
    bool everActive_ = false;
    int worldIndex_ = -1;
    bool pendingDestroy_ = false;
};

// Copies an object (or a template) with all children and components; references
// inside the copy point into the copy. The copy is active when the original is.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
template <class T> T* Instantiate(const T* originalComponent, Transform* parent = nullptr);

// Marks an object or component for destruction at the end of the frame, or after
// `delaySeconds` of scaled game time.
void Destroy(Object* object, float delaySeconds = 0);
template <class T> void Destroy(const Ref<T>& ref, float delaySeconds = 0) { Destroy(ref.get(), delaySeconds); }
// Destroys at once. Safe inside callbacks; the object reads as null right away.
void DestroyImmediate(Object* object);
// Moves a root object (and so its children) into the scene that survives scene changes.
void DontDestroyOnLoad(GameObject* object);

}  // namespace dw

#include "engine/core/GameObject.inl"
