#include "game/promotion/PromotionLinks.h"

#include "engine/net/Links.h"
#include "game/core/App.h"
#include "game/core/MgrPrefab.h"

namespace dw {

void PromotionLinks::Open(const std::string& link, int appId) {
    if (link.empty()) {
        App::LogWarning("promotion: app " + std::to_string(appId) + " has no store link for this flavour; nothing opens");
        return;
    }
    App* app = App::Instance();
    if (!app || !app->_UseKidLock) {
        Links::OpenURL(link);
        return;
    }
    // Only the right answer opens the page; if the gate cannot be shown, the page stays closed.
    MgrPrefab* prefab = App::Prefab();
    if (!prefab || !prefab->ShowKidLock([link] { Links::OpenURL(link); }))
        App::LogWarning("promotion: no parental gate to pass; the store page of app " + std::to_string(appId) + " does not open");
}

}  // namespace dw
