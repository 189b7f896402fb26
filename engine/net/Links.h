#pragma once
// Opens web links outside the game (store pages, privacy policy) in the
// system browser. Only http:// and https:// links open; in headless runs
// nothing opens, but every accepted link is still traced and remembered.
#include <string>
#include <vector>

namespace dw {

class Links {
public:
    // True when the link was accepted (traced as "url" and added to Opened()); anything
    // other than http/https is refused with a warning. Headless: accepted, nothing opens.
    static bool OpenURL(const std::string& url);

    // Links accepted since the last ClearOpened(), oldest first.
    static const std::vector<std::string>& Opened();
    static void ClearOpened();
};

}  // namespace dw
