/*
 * Keeps the list of enabled roots and converts between screen pixels, virtual pixels and world
 * positions. Enabling a root appends it and disabling removes it, so the list order decides which
 * root is the active one. The conversions all rest on pixelScale, which is read from the current
 * screen size at each call. World conversions also go through the root's transform, which Place
 * holds at the fixed origin without rotation.
 */
#include "engine/ui/UIRoot.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/GameSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace dw {

// Pulls the whole toolkit into any program that links this file.

namespace {
// A static inside the function is built on first use, so callers don't depend on the order in
// which static objects start up.
std::vector<Ref<UIRoot>>& Roots() {
    static std::vector<Ref<UIRoot>> roots;
    return roots;
}

void Prune() {
    auto& r = Roots();
    // Removal keeps the order of the remaining roots, which Instance and All rely on.
    r.erase(std::remove_if(r.begin(), r.end(), [](const Ref<UIRoot>& x) { return !x; }), r.end());
}

}  // namespace

UIRoot::UIRoot() {
    callbacks_ = 0;
    const auto& settings = GameSettings::Json();
    // Without a usable "ui" object the defaults from the class stay. Each entry below is checked
    // by itself, so one bad value doesn't discard the others.
    if (!settings.contains("ui") || !settings["ui"].is_object()) return;
    const auto& ui = settings["ui"];
    // Read as a double so that 1280 and 1280.0 both work; a fraction is cut off, and the lower
    // limit keeps the result at 1 or more.
    if (ui.contains("virtualWidth") && ui["virtualWidth"].is_number() && ui["virtualWidth"].get<double>() >= 1)
        virtualWidth = int(ui["virtualWidth"].get<double>());
    if (ui.contains("virtualHeight") && ui["virtualHeight"].is_number() && ui["virtualHeight"].get<double>() >= 1)
        virtualHeight = int(ui["virtualHeight"].get<double>());
    if (ui.contains("scaleStyle") && ui["scaleStyle"].is_string()) {
        const std::string style = ui["scaleStyle"].get<std::string>();
        bool known = false;
        for (const auto& [name, value] : EnumTraits<UIScaleStyle>::pairs())
            if (name == style) {
                scaleStyle = UIScaleStyle(value);
                known = true;
            }
        if (!known) Log::Warning("settings.json: ui.scaleStyle \"" + style + "\" is unknown; using FixedHeight");
    }
}

void UIRoot::Awake() { Place(); }

void UIRoot::OnEnable() {
    Prune();
    // A root that is enabled again goes to the end of the list and so becomes the active one.
    Roots().push_back(Ref<UIRoot>(this));
    Place();
}

void UIRoot::OnDisable() {
    auto& r = Roots();
    r.erase(std::remove_if(r.begin(), r.end(), [this](const Ref<UIRoot>& x) { return !x || x.get() == this; }), r.end());
}

void UIRoot::Place() {
    Transform* t = transform();
    if (!t) return;
    // Each part is written only when it differs, so a root already in place doesn't have its
    // transform set every frame.
    if (t->position() != kWorldOrigin) t->setPosition(kWorldOrigin);
    if (!(t->rotation() == Quaternion::Identity())) t->setRotation(Quaternion::Identity());
    const Vector3 lossy = t->lossyScale();
    if (lossy != Vector3::One()) {
        const Vector3 local = t->localScale();
        // Cancels the scale of the parents: a local scale of 1 under a parent scaled by 2 has a
        // lossy scale of 2 and becomes 0.5. An axis with a lossy scale of zero gets 1 instead of a
        // division by zero.
        t->setLocalScale({lossy.x != 0 ? local.x / lossy.x : 1, lossy.y != 0 ? local.y / lossy.y : 1,
                          lossy.z != 0 ? local.z / lossy.z : 1});
    }
}

UIRoot* UIRoot::Instance() {
    auto& r = Roots();
    // Searches from the newest entry back, so an older root takes over while the newer ones are
    // inactive.
    for (auto it = r.rbegin(); it != r.rend(); ++it)
        if (UIRoot* root = it->get(); root && root->isActiveAndEnabled()) return root;
    return nullptr;
}

std::vector<UIRoot*> UIRoot::All() {
    std::vector<UIRoot*> out;
    for (const auto& x : Roots())
        if (UIRoot* root = x.get(); root && root->isActiveAndEnabled()) out.push_back(root);
    return out;
}

UIRoot* UIRoot::Find(const GameObject* go) { return go ? go->GetComponentInParent<UIRoot>() : nullptr; }

GameObject* UIRoot::AddChild(GameObject* parent, const GameObject* original) {
    if (!original) {
        Log::Error("UIRoot.AddChild: no template to add");
        return nullptr;
    }
    if (!parent) {
        UIRoot* root = Instance();
        if (!root) {
            Log::Error("UIRoot.AddChild: no parent given and no UI root in the scene for '" + original->name + "'");
            return nullptr;
        }
        parent = root->gameObject();
    }
    GameObject* copy = Instantiate(original, parent->transform(), false);
    if (!copy) return nullptr;
    Transform* t = copy->transform();
    // Replaces whatever local placement the template carried.
    t->setLocalPosition(Vector3::Zero());
    t->setLocalRotation(Quaternion::Identity());
    t->setLocalScale(Vector3::One());
    // Sets the layer of the copied object alone; its children are not touched here.
    copy->layer = parent->layer;
    return copy;
}

GameObject* UIRoot::AddChild(GameObject* parent, const std::shared_ptr<Template>& original) {
    if (!original || !original->root()) {
        Log::Error("UIRoot.AddChild: the template is missing");
        return nullptr;
    }
    return AddChild(parent, original->root());
}

float UIRoot::pixelScale() const { return pixelScaleFor(Screen::width(), Screen::height()); }

float UIRoot::pixelScaleFor(int width, int height) const {
    // Sizes below 1 count as 1, which keeps the scale above zero for the divisions in the
    // conversions. With FixedHeight, 1080 screen pixels over 720 virtual ones give 1.5.
    const float w = float(std::max(1, width)), h = float(std::max(1, height));
    switch (scaleStyle) {
        case UIScaleStyle::FixedHeight: return h / float(std::max(1, virtualHeight));
        case UIScaleStyle::FixedWidth: return w / float(std::max(1, virtualWidth));
        case UIScaleStyle::PixelPerfect: return 1;
    }
    return 1;
}

Vector2 UIRoot::activeSize() const {
    const float s = pixelScale();
    // With FixedHeight at 720, a 1920 x 1080 screen gives 1280 x 720 and a 1440 x 1080 screen
    // gives 960 x 720.
    return {float(Screen::width()) / s, float(Screen::height()) / s};
}

Vector2 UIRoot::ScreenToLocal(Vector2 screenPx) const {
    const float s = pixelScale();
    // The centre is taken off before scaling: at 1920 x 1080 and a scale of 1.5, the top right
    // corner becomes (640, 360). LocalToScreen undoes the two steps in reverse order.
    return {(screenPx.x - Screen::width() * 0.5f) / s, (screenPx.y - Screen::height() * 0.5f) / s};
}

Vector2 UIRoot::LocalToScreen(Vector2 localPx) const {
    const float s = pixelScale();
    return {localPx.x * s + Screen::width() * 0.5f, localPx.y * s + Screen::height() * 0.5f};
}

Vector3 UIRoot::ScreenToWorld(Vector2 screenPx) const {
    const Vector2 local = ScreenToLocal(screenPx);
    return transform()->TransformPoint({local.x, local.y, 0});
}

Vector2 UIRoot::WorldToScreen(Vector3 world) const { return LocalToScreen(transform()->InverseTransformPoint(world).xy()); }

void UIRoot::PlaceAll() {
    // All returns a separate list of active roots, so disabled ones are not moved.
    for (UIRoot* r : All()) r->Place();
}

void UIRoot::ResetAll() { Roots().clear(); }

}  // namespace dw
