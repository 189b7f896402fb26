#pragma once
// Opens a promoted app's store page from a poster or an icon: behind the
// parental gate when the hub's _UseKidLock is set, through the engine's link
// opener (http and https only) either way.
#include <string>

namespace dw {

class PromotionLinks {
public:
    // Nothing opens for an empty link (one warning naming the app).
    static void Open(const std::string& link, int appId);
};

}  // namespace dw
