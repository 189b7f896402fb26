/*
 * Walks a hierarchy from its root and asks the scene-wide lookup only when the walk finds nothing
 * or there is no starting object.
 */
#include "game/driving/DiggerParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/driving/DiggerMove.h"

namespace dw {
namespace {
// Depth first, parent before children, so the match nearest the top of a branch wins. An inactive
// object ends its branch, which keeps hidden parts from being returned.
template <class Match> GameObject* Search(const Transform* t, const Match& match) {
    const GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) return nullptr;
    if (match(*go)) return const_cast<GameObject*>(go);
    for (const Transform* c : t->children())
        if (GameObject* found = Search(c, match)) return found;
    return nullptr;
}
}  // namespace

GameObject* DiggerParts::Find(const GameObject* near, std::string_view name) {
    if (near)
        if (GameObject* o = Search(near->transform()->root(), [name](const GameObject& g) { return g.name == name; })) return o;
    return GameObject::Find(name);
}

GameObject* DiggerParts::FindWithTag(const GameObject* near, std::string_view tag) {
    if (near)
        if (GameObject* o = Search(near->transform()->root(), [tag](const GameObject& g) { return g.tag == tag; })) return o;
    return GameObject::FindWithTag(tag);
}

// Takes no starting object: the lookup is scene-wide by name, and a "Car" without a DiggerMove
// also gives nullptr.
DiggerMove* DiggerParts::Digger() {
    GameObject* car = GameObject::Find("Car");
    return car ? car->GetComponent<DiggerMove>() : nullptr;
}

}  // namespace dw
