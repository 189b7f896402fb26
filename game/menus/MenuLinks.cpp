/*
 * Looks up link addresses in the loaded settings JSON and passes them to the engine's link opener.
 * Each lookup treats a missing section, a missing key or a value of the wrong type as an empty
 * string, and Open turns an empty string into a log line and false.
 */
#include "game/menus/MenuLinks.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameSettings.h"
#include "engine/net/Links.h"
#include "game/core/App.h"

namespace dw {

namespace {
// The pointer borrows from the settings object, so use it at once and do not store it.
const nlohmann::json* LinksSection() {
    const nlohmann::json& all = GameSettings::Json();
    if (!all.is_object() || !all.contains("links") || !all["links"].is_object()) return nullptr;
    return &all["links"];
}

std::string TextAt(const nlohmann::json* section, const std::string& key) {
    // The key must be checked first: operator[] on a const JSON object does not add a missing key,
    // and reading one is undefined.
    if (!section || !section->contains(key)) return {};
    const nlohmann::json& v = (*section)[key];
    return v.is_string() ? v.get<std::string>() : std::string();
}
}  // namespace

std::string MenuLinks::RateUrl(ExportType flavour) {
    // A build may author its own rating page on the hub; otherwise the project's settings say where.
    if (App* hub = App::HasInstance() ? App::Instance() : nullptr; hub && hub->_ExportType == flavour && !hub->RateUrl().empty()) return hub->RateUrl();
    const nlohmann::json* links = LinksSection();
    if (!links || !links->contains("rate") || !(*links)["rate"].is_object()) return {};
    // The JSON keys are the enum names, so the flavour is translated by searching the value and
    // name pairs; a flavour not among them gives an empty address.
    for (const auto& [name, value] : EnumTraits<ExportType>::pairs())
        if (ExportType(value) == flavour) return TextAt(&(*links)["rate"], name);
    return {};
}

std::string MenuLinks::PrivacyPolicy() { return Setting("privacyPolicy"); }
std::string MenuLinks::Contact() { return Setting("contact"); }
std::string MenuLinks::Setting(const std::string& name) { return TextAt(LinksSection(), name); }

// The result is the opener's own answer, and false for an empty address.
bool MenuLinks::Open(const std::string& url, const std::string& what) {
    if (url.empty()) {
        App::LogWarning("MenuLinks: no address for the " + what + " in settings.json \"links\"; nothing opens");
        return false;
    }
    return Links::OpenURL(url);
}

}  // namespace dw
