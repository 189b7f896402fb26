// Plugs downloads into the frame: requests advance once a frame on the main
// thread, and take their limits from content/settings.json.
#include "engine/core/EngineHooks.h"
#include "engine/core/Log.h"
#include "engine/net/JsonRecord.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/GameSettings.h"

namespace dw {
namespace {

void ApplySettings() {
    const auto& json = GameSettings::Json();
    if (!json.contains("net")) return;
    std::string error;
    auto settings = JsonRecord::FromJson<WebRequest::Settings>(json["net"], &error, "settings.json");
    if (settings) WebRequest::Settings::Set(*settings);
    else Log::Error(error);
}

const HookRegistrar kStartup(EnginePhase::Startup, 0, "net settings", ApplySettings);
const HookRegistrar kPump(EnginePhase::FrameStart, 0, "downloads", [] { WebRequest::PumpAll(); });

}  // namespace
}  // namespace dw
