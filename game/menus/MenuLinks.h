#pragma once
// The addresses the menu screens lead to, from the "links" section of
// content/settings.json: a rating page per store flavour, the privacy policy
// and the contact address. Every link leaves the game through the engine's
// link opener (http and https only); an address left empty opens nothing and
// says so in one log line.
#include <string>

#include "game/core/BuildSettings.h"

namespace dw {

class MenuLinks {
public:
    // links.rate.<flavour name>, e.g. links.rate.GooglePaid; empty when not set.
    static std::string RateUrl(ExportType flavour);
    // links.privacyPolicy; empty when not set.
    static std::string PrivacyPolicy();
    // links.contact; empty when not set.
    static std::string Contact();
    // Any text under "links" by its name ("contact", "privacyPolicy"); empty when not set.
    static std::string Setting(const std::string& name);

    // Opens `url` for `what` ("rate page", "privacy policy"). An empty address opens
    // nothing and logs one line naming the setting; a refused one is logged by the
    // opener. True when the link was handed on.
    static bool Open(const std::string& url, const std::string& what);
};

}  // namespace dw
