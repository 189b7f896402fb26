#pragma once
// Creates scene objects from object templates (from the resource store or a
// bundle), hands out a template's sprite or the template itself, destroys
// objects after a delay, and opens the parental gate. Bundle-backed calls
// finish in a later frame.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Resources.h"

namespace dw {

class Sprite;

enum class AssetSource { Auto = 0, Resources = 1, Bundle = 2 };

class MgrPrefab : public Component {
public:
    using ObjectCallback = std::function<void(GameObject*)>;
    using SpriteCallback = std::function<void(std::shared_ptr<Sprite>)>;
    using AssetCallback = std::function<void(std::shared_ptr<Asset>)>;

    MgrPrefab() { callbacks_ = 0; }

    void Create(GameObject* parent, const std::string& name, Vector3 position, ObjectCallback callback,
                AssetSource source = AssetSource::Auto);
    void Create(GameObject* parent, const std::string& name, ObjectCallback callback, AssetSource source = AssetSource::Auto);
    void Create(const std::string& name, Vector3 position, ObjectCallback callback, AssetSource source = AssetSource::Auto);
    void LoadSprite(const std::string& name, SpriteCallback callback, AssetSource source = AssetSource::Auto);
    void LoadObject(const std::string& name, AssetCallback callback, AssetSource source = AssetSource::Auto);
    void DestroyAfter(GameObject* object, float delaySeconds);
    void DestroyImmediateAfter(GameObject* object, float delaySeconds);

    // Opens the parental gate ("Lock/NumLockView", always from the resource store)
    // over the scene's UI root and registers it with the scene's back key. `success`
    // runs once the right answer is given; `cancel` when the close button is pressed
    // (the one-action form runs nothing then); the back key runs neither.
    // Returns the gate's object, or nullptr (with one error line) when it cannot be made.
    GameObject* ShowKidLock(std::function<void()> success);
    GameObject* ShowKidLock(std::function<void()> success, std::function<void()> cancel);

    // The bundle holding a template: its URL-escaped name with every '%' removed.
    static std::string BundleNameOf(const std::string& templateName);

private:
    // Resolves Auto by the hub's asset type; false for a number outside the enum.
    static bool UseBundle(AssetSource source, bool* useBundle);
    void Place(GameObject* made, GameObject* parent, Vector3 position, const ObjectCallback& callback);
    // The gate as a child of the UI root; nullptr with an error line.
    static GameObject* MakeKidLock();
};

}  // namespace dw

DW_ENUM_NAMES(dw::AssetSource, "Auto", "Resources", "Bundle")
