/*
 * Decides whether a link may leave the game, records it and passes it to the system browser.
 * OpenURL checks the address first; an accepted link is traced and added to a process-wide list
 * before SDL is asked to open it. The list grows until ClearOpened is called.
 */
#include "engine/net/Links.h"

#include <SDL.h>

#include <nlohmann/json.hpp>

#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Trace.h"

namespace dw {
namespace {
std::vector<std::string>& OpenedLinks() {
    static std::vector<std::string> links;
    return links;
}

// Only text is lowercased, so prefix must already be lowercase.
bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// Links come from downloaded documents; the browser must get a plain web address with a
// host, nothing it could treat as a file, a script or a second argument.
bool IsWebLink(const std::string& url) {
    size_t hostStart = 0;
    if (StartsWithNoCase(url, "http://")) hostStart = 7;
    else if (StartsWithNoCase(url, "https://")) hostStart = 8;
    else return false;
    if (hostStart >= url.size() || url[hostStart] == '/') return false;
    for (char c : url)
        if (std::iscntrl(static_cast<unsigned char>(c)) || c == ' ') return false;
    return true;
}

std::string Shorten(const std::string& url) { return url.size() > 80 ? url.substr(0, 80) + "..." : url; }
}  // namespace

bool Links::OpenURL(const std::string& url) {
    if (!IsWebLink(url)) {
        // Control characters are shown as '?' so that a refused link can't break up the log line.
        std::string shown;
        for (char c : Shorten(url)) shown += std::iscntrl(static_cast<unsigned char>(c)) ? '?' : c;
        Log::Warning("Links: refused to open \"" + shown + "\": only http and https links open");
        return false;
    }
    Trace::Write("url", {{"url", url}});
    OpenedLinks().push_back(url);
    // Recording comes before this return, so headless runs keep the same list as runs with a
    // browser.
    if (Platform::IsHeadless()) return true;
    // A system failure is only logged; true means the link was accepted, not that a browser
    // opened.
    if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("Links: the system could not open " + Shorten(url) + ": " + SDL_GetError());
    return true;
}

const std::vector<std::string>& Links::Opened() { return OpenedLinks(); }

void Links::ClearOpened() { OpenedLinks().clear(); }

}  // namespace dw
