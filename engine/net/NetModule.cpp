/*
 * Connects web requests to the engine's settings and its pump.
 */
#include "engine/net/detail/NetModule.h"

#include "engine/core/GameSettings.h"
#include "engine/core/Log.h"
#include "engine/net/JsonRecord.h"
#include "engine/net/WebRequest.h"

namespace dw {

// A missing "net" section changes nothing, and one that fails to read is logged without being
// applied.
void NetModule::ApplySettings() {
    const auto& json = GameSettings::Json();
    if (!json.contains("net")) return;
    std::string error;
    auto settings = JsonRecord::FromJson<WebRequest::Settings>(json["net"], &error, "settings.json");
    if (settings) WebRequest::Settings::Set(*settings);
    else Log::Error(error);
}

void NetModule::Pump() { WebRequest::PumpAll(); }

}  // namespace dw
