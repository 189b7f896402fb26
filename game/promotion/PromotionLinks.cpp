#include "game/promotion/PromotionLinks.h"

#include "engine/platform/Links.h"
#include "game/core/App.h"

namespace dw {

void PromotionLinks::Open(const std::string& link, int appId) {
    if (link.empty()) {
        App::LogWarning("promotion: app " + std::to_string(appId) + " has no store link for this flavour; nothing opens");
        return;
    }
    Links::OpenURL(link);
}

}  // namespace dw
