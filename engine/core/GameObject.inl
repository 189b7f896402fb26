#pragma once
// Template parts of GameObject.h.
#include <functional>
#include <typeindex>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace dw {

namespace detail {
void ForEachLiveObject(const std::function<void(GameObject*)>& fn);
// Gives a component made in code its registered schema (ComponentRegistry::Bind), declared
// here so that every user of GameObject does not read the registry and the loader's codecs.
void BindSchema(Component* component, std::type_index type);
}

template <class T> T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent: T must be a Component");
    auto c = std::make_unique<T>();
    detail::BindSchema(c.get(), typeid(T));
    return static_cast<T*>(AttachComponent(std::move(c)));
}

template <class T> T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (c->IsAlive())
            if (auto t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (c->IsAlive())
            if (auto t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto t = GetComponent<T>()) return t;
    for (int i = 0; i < childObjectCount(); ++i)
        if (auto t = childObject(i)->template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (int i = 0; i < childObjectCount(); ++i)
        for (T* t : childObject(i)->template GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T> T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parentObject())
        if (auto c = o->template GetComponent<T>()) return c;
    return nullptr;
}

template <class T> T* GameObject::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    detail::ForEachLiveObject([&](GameObject* o) {
        if (found || (!includeInactive && !o->activeInHierarchy())) return;
        for (const auto& c : o->components_)
            if (auto t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) { found = t; return; }
    });
    return found;
}

template <class T> std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    detail::ForEachLiveObject([&](GameObject* o) {
        if (!includeInactive && !o->activeInHierarchy()) return;
        for (const auto& c : o->components_)
            if (auto t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
    });
    return out;
}

template <class T> T* Instantiate(const T* originalComponent, Transform* parent) {
    if (!originalComponent) return nullptr;
    const GameObject* src = originalComponent->gameObject();
    GameObject* copy = Instantiate(src, parent);
    if (!copy) return nullptr;
    // The same component index on the copy's root.
    const auto& a = src->components();
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].get() == originalComponent && i < copy->components().size())
            return static_cast<T*>(copy->components()[i].get());
    return copy->GetComponent<T>();
}

}  // namespace dw
