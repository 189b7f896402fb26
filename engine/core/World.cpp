/*
 * Owns every game object and drives component life: Awake, OnEnable, Start, the per-frame phases,
 * OnDisable and OnDestroy. Enabling a component puts it in the lists of the phases it asks for and
 * queues its Start; RunPhase skips it until RunStarts has handled it. Destruction is normally
 * scheduled and carried out by ProcessDestroys, which moves dead objects and components to a
 * graveyard. Their memory stays valid until FreeGraveyard, so that call belongs where no hook is
 * running and no raw pointer to them is still in use.
 */
#include "engine/core/detail/World.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Signal.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/detail/Hierarchy.h"
#include "engine/core/detail/HookGuard.h"
#include "engine/core/detail/RoutineScheduler.h"

namespace dw {
namespace {
// Holds the life token, not the object, because the target may be destroyed by other means before
// its time comes. The due time is absolute, on the Time::time() clock.
struct DelayedDestroy {
    std::shared_ptr<LifeToken> target;
    double due;
};

// Only objects and the two grave lists own anything. The phase and start lists hold borrowed
// pointers, where null marks an entry that was removed.
struct State {
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Component*> phases[4];
    bool phaseHoles[4] = {false, false, false, false};
    std::vector<Component*> starts;
    std::vector<std::shared_ptr<LifeToken>> pendingDestroys;
    std::vector<DelayedDestroy> delayedDestroys;
    std::vector<std::unique_ptr<GameObject>> graveObjects;
    std::vector<std::unique_ptr<Component>> graveComponents;
};

State& S() {
    static State s;
    return s;
}

// Lists a parent before its children, which sets the order of the OnDisable and OnDestroy calls in
// DestroyObjectNow.
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* c : go->transform()->children()) CollectSubtree(c->gameObject(), out);
}

}  // namespace

void detail::ReportHookException(const Component* c, const char* hook, const char* what) {
    const std::string kind = c && !c->typeName().empty() ? c->typeName() : std::string("component");
    Log::Exception("Exception in " + kind + "." + hook + " on '" + (c ? c->name() : std::string()) + "': " +
                       (what ? what : "unknown exception"),
                   kind + "." + hook);
}

void detail::ReportHandlerException(const SignalSlot& slot, const char* what) {
    // A handler of the log's own signal that throws must not report itself for ever.
    static bool reporting = false;
    if (reporting) return;
    reporting = true;
    const Object* owner = slot.owner ? slot.owner->target : nullptr;
    std::string who = "a handle's handler";
    if (const auto* c = dynamic_cast<const Component*>(owner))
        who = (c->typeName().empty() ? std::string("component") : c->typeName()) + " on '" + c->name() + "'";
    else if (const auto* go = dynamic_cast<const GameObject*>(owner))
        who = "'" + go->name + "'";
    Log::Exception("Exception in an event handler of " + who + ": " + (what ? what : "unknown exception"), who);
    reporting = false;
}

// Closes the gaps while keeping the call order, and updates each moved component's slot. From A,
// null, B the list becomes A, B, and B's slot goes from 2 to 1. It must not run while the same
// list is being walked.
void World::Compact(int phase) {
    auto& list = S().phases[phase];
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r) {
        Component* c = list[r];
        if (!c) continue;
        list[w] = c;
        c->slot_[phase] = int(w);
        ++w;
    }
    list.resize(w);
}

GameObject* World::NewObject(std::string name, Scene* scene, bool isTemplate) {
    auto go = std::unique_ptr<GameObject>(new GameObject());
    GameObject* g = go.get();
    g->name = std::move(name);
    g->isTemplate_ = isTemplate;
    // The object's place in the owning list, kept current so that destroying it needs no search.
    g->worldIndex_ = int(S().objects.size());
    S().objects.push_back(std::move(go));
    auto t = std::make_unique<Transform>();
    ComponentRegistry::Bind(t.get(), typeid(Transform));
    g->transform_ = t.get();
    t->gameObject_ = g;
    g->components_.push_back(std::move(t));
    if (scene && !isTemplate) Hierarchy::AttachToScene(g, scene);
    g->activeInHierarchy_ = true;
    if (!isTemplate) g->everActive_ = true;
    return g;
}

// On a template or an inactive object the component is only stored; its Awake waits until
// ActivateHierarchy reaches it. Otherwise Awake and OnEnable run before this returns.
void World::AdoptComponent(GameObject* go, std::unique_ptr<Component> c) {
    Component* comp = c.get();
    comp->gameObject_ = go;
    go->components_.push_back(std::move(c));
    ++componentsVersion_;
    if (go->isTemplate_ || !go->activeInHierarchy_ || !go->IsAlive()) return;
    comp->awoken_ = true;
    detail::GuardedHook(comp, "Awake", [comp] { comp->Awake(); });
    EnableComponent(comp);
}

void World::ActivateHierarchy(GameObject* go) {
    if (!go->IsAlive() || !go->activeInHierarchy_ || go->isTemplate_) return;
    go->everActive_ = true;
    // Walked by index, with the size read each time, because Awake or OnEnable may add components
    // and reallocate the vector.
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (!c->IsAlive()) continue;
        // An earlier hook may have switched the object off; the remaining components then wait for
        // the next activation.
        if (!go->activeInHierarchy_) return;
        if (!c->awoken_) {
            c->awoken_ = true;
            detail::GuardedHook(c, "Awake", [c] { c->Awake(); });
        }
        EnableComponent(c);
    }
    for (size_t i = 0; i < go->transform_->children_.size(); ++i)
        ActivateHierarchy(go->transform_->children_[i]->gameObject());
}

void World::DeactivateHierarchy(GameObject* go) {
    if (go->isTemplate_) return;
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        DisableComponent(c, true);
    }
    for (size_t i = 0; i < go->transform_->children_.size(); ++i)
        DeactivateHierarchy(go->transform_->children_[i]->gameObject());
}

void World::EnableComponent(Component* c) {
    GameObject* go = c->gameObject_;
    if (!c->IsAlive() || !c->enabled_ || c->enabledCalled_ || !go || !go->activeInHierarchy_ || go->isTemplate_) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        detail::GuardedHook(c, "Awake", [c] { c->Awake(); });
        // Awake can disable or destroy its own component, or even enable it by another route, so
        // the conditions are checked again.
        if (!c->IsAlive() || !c->enabled_ || c->enabledCalled_ || !go->activeInHierarchy_) return;
    }
    // Set before OnEnable runs, so a nested call cannot enable twice and a component that disables
    // itself there still gets its OnDisable.
    c->enabledCalled_ = true;
    AddToPhases(c);
    if (!c->started_ && c->startSlot_ < 0) {
        c->startSlot_ = int(S().starts.size());
        S().starts.push_back(c);
    }
    detail::GuardedHook(c, "OnEnable", [c] { c->OnEnable(); });
}

void World::DisableComponent(Component* c, bool objectDeactivating) {
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        RemoveFromPhases(c);
        detail::GuardedHook(c, "OnDisable", [c] { c->OnDisable(); });
    }
    // Routines stop when the whole object goes inactive or is destroyed; disabling only the
    // component leaves them running.
    if (objectDeactivating) RoutineScheduler::StopAll(c);
}

void World::AddToPhases(Component* c) {
    for (int p = 0; p < 4; ++p) {
        // Bit p of callbacks_ asks for phase p: a value of 5 (binary 101) joins phases 0 and 2. A
        // component that already has a slot is not added again.
        if (!(c->callbacks_ & (1 << p)) || c->slot_[p] >= 0) continue;
        c->slot_[p] = int(S().phases[p].size());
        S().phases[p].push_back(c);
    }
}

void World::RemoveFromPhases(Component* c) {
    for (int p = 0; p < 4; ++p) {
        if (c->slot_[p] < 0) continue;
        // Nulled, not erased, so the slots of other components and any loop now walking the list
        // stay valid. RunPhase closes the gap later.
        S().phases[p][c->slot_[p]] = nullptr;
        S().phaseHoles[p] = true;
        c->slot_[p] = -1;
    }
    // Disabled before its Start ran: it leaves the queue, and since started_ is still false the
    // next enable queues it again.
    if (c->startSlot_ >= 0) {
        S().starts[c->startSlot_] = nullptr;
        c->startSlot_ = -1;
    }
}

void World::RunStarts() {
    auto& starts = S().starts;
    // The size is read on every turn, so components enabled by a Start hook get their own Start in
    // this same pass.
    for (size_t i = 0; i < starts.size(); ++i) {
        Component* c = starts[i];
        if (!c) continue;
        // The entry is released before the hook runs, so a component that disables itself in Start
        // has no queue slot left to clear.
        starts[i] = nullptr;
        c->startSlot_ = -1;
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        detail::GuardedHook(c, "Start", [c] { c->Start(); });
    }
    starts.clear();
}

void World::RunPhase(Phase phase) {
    auto& list = S().phases[phase];
    // The count is fixed up front: components that join during the pass are first called in the
    // next one. Removal never shortens the list, so every index below n stays valid.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c || !c->started_) continue;
        switch (phase) {
            case kUpdate: detail::GuardedHook(c, "Update", [c] { c->Update(); }); break;
            case kFixedUpdate: detail::GuardedHook(c, "FixedUpdate", [c] { c->FixedUpdate(); }); break;
            case kLateUpdate: detail::GuardedHook(c, "LateUpdate", [c] { c->LateUpdate(); }); break;
            case kOnGUI: detail::GuardedHook(c, "OnGUI", [c] { c->OnGUI(); }); break;
        }
    }
    // Compacted only after the walk, since moving entries during it would skip some components.
    if (S().phaseHoles[phase]) {
        Compact(phase);
        S().phaseHoles[phase] = false;
    }
}

void World::ScheduleDestroy(Object* o, float delaySeconds) {
    if (delaySeconds > 0) S().delayedDestroys.push_back({o->lifeToken(), double(Time::time()) + delaySeconds});
    else S().pendingDestroys.push_back(o->lifeToken());
}

void World::DestroyNow(Object* o) {
    if (auto go = dynamic_cast<GameObject*>(o)) DestroyObjectNow(go);
    else if (auto c = dynamic_cast<Component*>(o)) DestroyComponentNow(c);
}

// Works in passes over the whole subtree: mark, disable, OnDestroy, unlink, then bury. Every
// OnDisable thus comes before the first OnDestroy, and both kinds of hook still find the hierarchy
// in place.
void World::DestroyObjectNow(GameObject* go) {
    if (!go->IsAlive() || go->pendingDestroy_) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(go, subtree);
    // Marked before any hook runs, so a hook that destroys an object of this subtree again returns
    // at the check above.
    for (GameObject* o : subtree) o->pendingDestroy_ = true;
    ++componentsVersion_;
    if (!go->isTemplate_) {
        for (GameObject* o : subtree)
            for (size_t i = 0; i < o->components_.size(); ++i) DisableComponent(o->components_[i].get(), true);
        for (GameObject* o : subtree)
            for (size_t i = 0; i < o->components_.size(); ++i) {
                Component* c = o->components_[i].get();
                // A component that never had its Awake gets no OnDestroy either.
                if (c->awoken_ && c->IsAlive()) detail::GuardedHook(c, "OnDestroy", [c] { c->OnDestroy(); });
            }
    }
    Hierarchy::Detach(go);
    go->scene_ = nullptr;
    auto& objects = S().objects;
    for (GameObject* o : subtree) {
        for (auto& c : o->components_) {
            // Done again after the hooks, because OnDestroy could have enabled a component or
            // started a routine.
            RemoveFromPhases(c.get());
            RoutineScheduler::StopAll(c.get());
            c->destroyed_ = true;
        }
        o->destroyed_ = true;
        ++componentsVersion_;
        const int idx = o->worldIndex_;
        if (idx >= 0 && idx < int(objects.size()) && objects[idx].get() == o) {
            S().graveObjects.push_back(std::move(objects[idx]));
            // The last object fills the gap, which avoids shifting the rest. Removing index 1 of 5
            // moves the object at 4 to 1 and updates its worldIndex_. The order of objects is
            // therefore not the order of creation.
            if (idx != int(objects.size()) - 1) {
                objects[idx] = std::move(objects.back());
                objects[idx]->worldIndex_ = idx;
            }
            objects.pop_back();
            o->worldIndex_ = -1;
        }
    }
}

void World::DestroyComponentNow(Component* c) {
    if (!c->IsAlive()) return;
    GameObject* go = c->gameObject_;
    if (dynamic_cast<Transform*>(c)) {
        Log::Error("Can't destroy the Transform of '" + (go ? go->name : std::string()) + "'; destroy the object instead");
        return;
    }
    DisableComponent(c, true);
    if (c->awoken_ && go && !go->isTemplate_) detail::GuardedHook(c, "OnDestroy", [c] { c->OnDestroy(); });
    RemoveFromPhases(c);
    RoutineScheduler::StopAll(c);
    c->destroyed_ = true;
    ++componentsVersion_;
    if (!go) return;
    auto& comps = go->components_;
    for (size_t i = 0; i < comps.size(); ++i)
        if (comps[i].get() == c) {
            // Kept alive in the graveyard because the component may be destroying itself from one
            // of its own hooks, still on the call stack.
            S().graveComponents.push_back(std::move(comps[i]));
            comps.erase(comps.begin() + long(i));
            break;
        }
}

void World::ProcessDestroys() {
    auto& delayed = S().delayedDestroys;
    const double now = Time::time();
    for (size_t i = 0; i < delayed.size();) {
        // The small margin absorbs rounding: something due at 2.000005 goes when the clock reads
        // 2.0 instead of a frame later.
        if (delayed[i].due <= now + 1e-5) {
            S().pendingDestroys.push_back(delayed[i].target);
            delayed.erase(delayed.begin() + long(i));
        } else {
            ++i;
        }
    }
    // OnDestroy may mark more objects; keep going until the list is empty.
    for (int round = 0; round < 64 && !S().pendingDestroys.empty(); ++round) {
        // The list is moved out first, so destroys scheduled by OnDestroy land in a fresh list and
        // not in the one being walked. They are handled in the next round; after 64 rounds the
        // rest stay for the next call.
        auto pending = std::move(S().pendingDestroys);
        S().pendingDestroys.clear();
        for (auto& token : pending)
            if (token->target && token->target->IsAlive()) DestroyNow(token->target);
    }
}

void World::FreeGraveyard() {
    // Components removed from live objects first: they may point at objects freed next.
    S().graveComponents.clear();
    S().graveObjects.clear();
}

void World::DestroySceneObjects(Scene* scene) {
    // Copied because destroying a root detaches it from the scene while this loop runs. A root
    // already destroyed by an earlier OnDestroy is skipped by DestroyObjectNow, its memory still
    // held by the graveyard.
    const auto roots = scene->roots;
    for (GameObject* r : roots) DestroyObjectNow(r);
    Hierarchy::ClearRoots(scene);
}

void World::DestroyEverything() {
    // Live objects (also templates) go through the normal path so OnDestroy runs.
    for (int guard = 0; guard < 8 && !S().objects.empty(); ++guard) {
        // Collected first, because destroying reorders the objects list. OnDestroy may create new
        // objects, so the sweep repeats, at most 8 times.
        std::vector<GameObject*> roots;
        for (auto& o : S().objects)
            if (o && !o->transform_->parent_) roots.push_back(o.get());
        for (GameObject* r : roots) DestroyObjectNow(r);
    }
    S().pendingDestroys.clear();
    S().delayedDestroys.clear();
    FreeGraveyard();
    // These lists own nothing, so clearing them only drops leftover pointers and empty entries.
    for (auto& p : S().phases) p.clear();
    S().starts.clear();
}

size_t World::ObjectCount() { return S().objects.size(); }

}  // namespace dw
