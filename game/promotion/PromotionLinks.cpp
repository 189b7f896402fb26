#include "game/promotion/PromotionLinks.h"

#include "engine/platform/Links.h"
#include "game/core/App.h"

namespace dw {

void PromotionLinks::Open(const std::string& link, int appId) {
    if (link.empty()) {
        App::LogWarning("promotion: app " + std::to_string(appId) + " has no store link for this flavour; nothing opens");
        return;
    }
    App* app = App::Instance();
    if (app && app->_UseKidLock) {
        // Without the parental gate in this build a guarded link stays closed.
        App::LogWarning("promotion: the parental gate is not available; the store page of app " + std::to_string(appId) +
                        " does not open");
        return;
    }
    Links::OpenURL(link);
}

}  // namespace dw
