#pragma once
// Which addresses a web request may fetch: http:// and https:// anywhere, and
// file:// only inside the persistent data folder and the streaming-assets
// folder (compared as canonical paths, so ".." and symlinks cannot escape).
// Also the percent-escaping used for queries and forms.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dw {

class UrlPolicy {
public:
    // The address to hand to curl, or nullopt with the reason in *reason.
    // A file address comes back rebuilt from its checked canonical path.
    static std::optional<std::string> Resolve(std::string_view url, std::string* reason);

    // Percent-escapes every byte except A-Z a-z 0-9 - . _ ~ (so a space is %20).
    static std::string Escape(std::string_view text);
    // url + "?k=v&k2=v2" (or "&…" when url already has a query), keys and values escaped.
    static std::string WithQuery(std::string url, const std::vector<std::pair<std::string, std::string>>& query);
};

}  // namespace dw
