/*
 * Makes, loads and destroys template objects by one of two routes. On the resource route the work
 * and its callback finish inside the call; on the bundle route a routine started on the bundle
 * manager finishes them. UseBundle picks the route for Create, LoadSprite and LoadObject, and
 * Place puts both routes' objects into the scene alike. The delayed destroyers share
 * DestroyAndRelease, and the parental gate is built and checked by MakeKidLock before either
 * ShowKidLock form wires it up.
 */
#include "game/core/MgrPrefab.h"

#include "engine/core/BundleArchive.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIRoot.h"
#include "game/core/App.h"
#include "game/core/MgrBundle.h"
#include "game/core/MgrResource.h"
#include "game/menus/NumLockView.h"
#include "game/menus/QuitApp.h"
#include "game/services/MgrTool.h"

namespace dw {

std::string MgrPrefab::BundleNameOf(const std::string& templateName) { return BundleArchive::TemplateBundleName(templateName); }

// The answer goes into useBundle; the return value only says whether source was a known value. On
// false the callers return at once, so their callback does not run.
bool MgrPrefab::UseBundle(AssetSource source, bool* useBundle) {
    switch (source) {
        case AssetSource::Bundle: *useBundle = true; return true;
        case AssetSource::Resources: *useBundle = false; return true;
        case AssetSource::Auto: {
            // Without a hub instance, Auto falls back to the resource store.
            App* app = App::Instance();
            *useBundle = app && app->_AssetType == AssetType::Bundle;
            return true;
        }
    }
    return false;
}

// The position is local to the parent when there is one and a world position otherwise. The
// callback runs last, so it sees the object already in place.
void MgrPrefab::Place(GameObject* made, GameObject* parent, Vector3 position, const ObjectCallback& callback) {
    if (parent) {
        made->transform()->SetParent(parent->transform(), false);
        made->transform()->setLocalPosition(position);
    } else {
        made->transform()->setPosition(position);
    }
    if (callback) callback(made);
}

void MgrPrefab::Create(GameObject* parent, const std::string& name, Vector3 position, ObjectCallback callback,
                       AssetSource source) {
    bool bundle = false;
    if (!UseBundle(source, &bundle)) return;
    if (!bundle) {
        auto tmpl = App::Resource()->Load<Template>(name, ResourceRoot::PrefabRoot);
        // A failed load is logged and ends here without running the callback.
        if (!tmpl || !tmpl->root()) {
            App::LogError("MgrPrefab: no template \"Prefabs/" + name + "\"");
            return;
        }
        Place(Instantiate(tmpl->root()), parent, position, callback);
        return;
    }
    // The per-call record: what the callback needs once the asset arrives.
    Ref<MgrPrefab> self(this);
    Ref<GameObject> parentRef(parent);
    // Remembers whether a parent was asked for, because an empty parentRef alone cannot tell "none
    // wanted" from "destroyed since". Without it, an object meant for a lost parent would land at
    // the scene's top level.
    const bool hadParent = parent != nullptr;
    auto done = [self, parentRef, hadParent, position, callback](std::shared_ptr<Template> t) {
        // With no usable template, or with this manager gone, the request ends without the
        // callback.
        if (!t || !t->root() || !self) return;
        if (hadParent && !parentRef) return;  // the parent went away while the bundle loaded
        self->Place(Instantiate(t->root()), parentRef.get(), position, callback);
    };
    MgrBundle* bundles = App::Bundle();
    bundles->StartRoutine(bundles->LoadAsset<Template>(BundleNameOf(name), name, done, true), "create " + name);
}

void MgrPrefab::Create(GameObject* parent, const std::string& name, ObjectCallback callback, AssetSource source) {
    // Zero means the parent's origin, or the world origin when parent is null.
    Create(parent, name, Vector3(0, 0, 0), std::move(callback), source);
}

void MgrPrefab::Create(const std::string& name, Vector3 position, ObjectCallback callback, AssetSource source) {
    Create(nullptr, name, position, std::move(callback), source);
}

// The callback runs only if the template's root itself carries a SpriteRenderer; one on a child is
// not looked for.
void MgrPrefab::LoadSprite(const std::string& name, SpriteCallback callback, AssetSource source) {
    bool bundle = false;
    if (!UseBundle(source, &bundle)) return;
    if (!bundle) {
        auto tmpl = App::Resource()->Load<Template>(name, ResourceRoot::PrefabRoot);
        if (!tmpl || !tmpl->root()) return;
        GameObject* copy = Instantiate(tmpl->root());
        // The copy serves only to read the sprite, so it is switched off at once and destroyed
        // after the callback returns.
        copy->SetActive(false);
        auto* renderer = copy->GetComponent<SpriteRenderer>();
        if (callback && renderer) callback(renderer->sprite());
        Destroy(copy);
        return;
    }
    auto done = [callback](std::shared_ptr<Template> t) {
        if (!t || !t->root()) return;
        // Here the sprite is read straight from the template's root, with no copy made.
        auto* renderer = t->root()->GetComponent<SpriteRenderer>();
        if (callback && renderer) callback(renderer->sprite());
    };
    MgrBundle* bundles = App::Bundle();
    bundles->StartRoutine(bundles->LoadAsset<Template>(BundleNameOf(name), name, done, true), "sprite " + name);
}

// Unlike LoadSprite, this passes the result on unchecked, so the callback must be ready for a null
// asset.
void MgrPrefab::LoadObject(const std::string& name, AssetCallback callback, AssetSource source) {
    bool bundle = false;
    if (!UseBundle(source, &bundle)) return;
    if (!bundle) {
        if (callback) callback(App::Resource()->Load(name, ResourceRoot::PrefabRoot));
        return;
    }
    auto done = [callback](std::shared_ptr<Template> t) {
        if (callback) callback(t);
    };
    MgrBundle* bundles = App::Bundle();
    bundles->StartRoutine(bundles->LoadAsset<Template>(BundleNameOf(name), name, done, true), "object " + name);
}

namespace {
// The release of unused assets runs even when the target is already gone; only the destroy step is
// skipped.
void DestroyAndRelease(Ref<GameObject> target, bool immediate) {
    if (GameObject* o = target.get()) {
        if (immediate) DestroyImmediate(o);
        else Destroy(o);
    }
    Resources::UnloadUnusedAssets();
    Resources::CollectGarbage();
}
}  // namespace

void MgrPrefab::DestroyAfter(GameObject* object, float delaySeconds) {
    // The delayed call holds a Ref rather than the raw pointer, so an object destroyed by other
    // code during the delay is noticed and not destroyed again.
    Ref<GameObject> target(object);
    // Exactly zero acts within this call; any other value goes through DelayCall.
    if (delaySeconds == 0) {
        DestroyAndRelease(target, false);
        return;
    }
    App::Tool()->DelayCall(delaySeconds, [target] { DestroyAndRelease(target, false); }, false);
}

void MgrPrefab::DestroyImmediateAfter(GameObject* object, float delaySeconds) {
    Ref<GameObject> target(object);
    if (delaySeconds == 0) {
        DestroyAndRelease(target, true);
        return;
    }
    App::Tool()->DelayCall(delaySeconds, [target] { DestroyAndRelease(target, true); }, false);
}

GameObject* MgrPrefab::MakeKidLock() {
    static const char* const kPath = "Lock/NumLockView";
    // The gate guards links out of the game, so it never comes from a downloaded bundle.
    auto tmpl = Resources::Load<Template>(kPath);
    if (!tmpl || !tmpl->root()) {
        App::LogError(std::string("MgrPrefab: the parental gate \"") + kPath + "\" cannot be loaded; nothing opens");
        return nullptr;
    }
    if (!UIRoot::Instance()) {
        App::LogError("MgrPrefab: the scene has no UI root to open the parental gate on; nothing opens");
        return nullptr;
    }
    GameObject* gate = UIRoot::AddChild(nullptr, tmpl);
    // Both ShowKidLock forms use the NumLockView without a null check, so a gate lacking one is
    // removed here and reported as nullptr.
    if (gate && !gate->GetComponent<NumLockView>()) {
        App::LogError(std::string("MgrPrefab: \"") + kPath + "\" has no NumLockView component; nothing opens");
        DestroyImmediate(gate);
        return nullptr;
    }
    return gate;
}

GameObject* MgrPrefab::ShowKidLock(std::function<void()> success) {
    GameObject* gate = MakeKidLock();
    if (!gate) return nullptr;
    // The null second action is what makes the close button run nothing in this form.
    gate->GetComponent<NumLockView>()->SetActions(std::move(success), nullptr);
    QuitApp::RegisterInScene(gate);
    return gate;
}

GameObject* MgrPrefab::ShowKidLock(std::function<void()> success, std::function<void()> cancel) {
    GameObject* gate = MakeKidLock();
    if (!gate) return nullptr;
    QuitApp::RegisterInScene(gate);
    gate->GetComponent<NumLockView>()->SetActions(std::move(success), std::move(cancel));
    return gate;
}

}  // namespace dw
