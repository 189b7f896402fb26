/*
 * Keeps process-wide flags and settings in globals behind getters and setters. Only the language
 * is worked out, from the environment, unless an override is set. Quit() and ReportOutputFailure()
 * just raise a flag that stays up until its reset is called; acting on it is left to whoever
 * polls.
 */
#include "engine/core/Platform.h"

#include <cstdlib>

namespace dw {
namespace {
bool gHeadless = false;
RuntimePlatform gPlatform = RuntimePlatform::LinuxPlayer;
std::string gLanguageOverride;
bool gReachable = true;
bool gQuit = false;

// "de_DE.UTF-8" -> "de-DE", "zh_CN" -> "zh-CN", "C" -> "en".
std::string LocaleToCode(std::string locale) {
    // Cut first, so that C.UTF-8 is recognised as C below.
    if (auto dot = locale.find_first_of(".@"); dot != std::string::npos) locale.resize(dot);
    for (auto& c : locale)
        if (c == '_') c = '-';
    if (locale.empty() || locale == "C" || locale == "POSIX") return "en";
    return locale;
}
}  // namespace

bool Platform::IsHeadless() { return gHeadless; }
void Platform::SetHeadless(bool headless) { gHeadless = headless; }
RuntimePlatform Platform::Current() { return gPlatform; }
void Platform::SetCurrent(RuntimePlatform platform) { gPlatform = platform; }

std::string Platform::SystemLanguageCode() {
    if (!gLanguageOverride.empty()) return gLanguageOverride;
    // The first variable that is set and not empty decides. LANGUAGE may hold a list, so de:fr is
    // cut to de.
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) {
            std::string s = v;
            if (auto colon = s.find(':'); colon != std::string::npos) s.resize(colon);
            return LocaleToCode(s);
        }
    }
    return "en";
}
// An empty code switches back to the environment.
void Platform::SetSystemLanguageCode(const std::string& code) { gLanguageOverride = code; }

bool Platform::IsNetworkReachable() { return gReachable; }
void Platform::SetNetworkReachable(bool reachable) { gReachable = reachable; }

void Platform::Quit() { gQuit = true; }
bool Platform::QuitRequested() { return gQuit; }
void Platform::ResetQuit() { gQuit = false; }

namespace {
bool gOutputFailed = false;
}
void Platform::ReportOutputFailure() { gOutputFailed = true; }
bool Platform::OutputFailed() { return gOutputFailed; }
void Platform::ResetOutputFailure() { gOutputFailed = false; }

}  // namespace dw
