/*
 * Decides which addresses may be requested and builds escaped ones. Resolve sorts an address by
 * scheme: http and https pass through unchanged, while file addresses are decoded, resolved to a
 * canonical path and accepted only inside the persistent-data or streaming-assets folder. The
 * caller should use the returned address, since for files it is rebuilt from the path that was
 * checked. Escape serves both that rebuilding and query strings.
 */
#include "engine/net/UrlPolicy.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <sys/stat.h>

#include "engine/core/Paths.h"

namespace dw {
namespace {
namespace fs = std::filesystem;

std::optional<std::string> Refuse(std::string* reason, std::string why) {
    if (reason) *reason = std::move(why);
    return std::nullopt;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Turns "a%20b" into "a b". A cut-off escape such as "%4" or a non-hex digit fails the whole text
// instead of passing through literally.
std::optional<std::string> PercentDecode(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        const int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += char(hi * 16 + lo);
        i += 2;
    }
    return out;
}

// Compares whole path components, so /data/game2 is not inside /data/game although the text begins
// the same. Both paths must be canonical, or links and differing spellings would defeat the
// comparison.
bool IsInside(const fs::path& path, const fs::path& root) {
    auto [rootEnd, pathPos] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return rootEnd == root.end();
}

// Resolves symbolic links in the part of the path that exists and tolerates a missing tail, so an
// absent file can still be judged. An error gives an empty path, which the caller treats as not
// allowed.
fs::path Canonical(const fs::path& p) {
    std::error_code ec;
    fs::path c = fs::weakly_canonical(p, ec);
    return ec ? fs::path() : c;
}

std::optional<std::string> ResolveFile(std::string_view rest, std::string* reason) {
    // rest is what follows "file://": "/abs/path" or "localhost/abs/path".
    if (rest.empty() || rest.front() != '/') {
        const auto slash = rest.find('/');
        std::string host(rest.substr(0, slash));
        for (auto& c : host) c = char(std::tolower(static_cast<unsigned char>(c)));
        // Only an empty host or localhost, in any letter case, is accepted; a host without a path
        // is refused as well.
        if (host != "localhost" || slash == std::string_view::npos)
            return Refuse(reason, "file addresses on another host are refused");
        rest.remove_prefix(slash);
    }
    // Cut before decoding, so that an escaped %3F or %23 stays part of the file name.
    if (const auto cut = rest.find_first_of("?#"); cut != std::string_view::npos) rest = rest.substr(0, cut);
    const auto decoded = PercentDecode(rest);
    if (!decoded) return Refuse(reason, "malformed %-escape in file address");
    // A NUL would end the name early in C calls such as stat, which would then look at a different
    // path.
    if (decoded->find('\0') != std::string::npos) return Refuse(reason, "NUL in file address");

    const fs::path path(*decoded);
    // Tested after decoding, so "%2e%2e" is caught too. A name that merely contains dots, such as
    // "a..b", passes.
    for (const auto& part : path)
        if (part == "..") return Refuse(reason, "\"..\" in file address");

    const fs::path canonical = Canonical(path);
    bool allowed = false;
    if (!canonical.empty()) {
        for (const std::string& root : {Paths::PersistentDataPath(), Paths::StreamingAssetsPath()}) {
            const fs::path canonicalRoot = Canonical(root);
            if (!canonicalRoot.empty() && IsInside(canonical, canonicalRoot)) allowed = true;
        }
    }
    if (!allowed) return Refuse(reason, "file address outside the data and streaming-assets folders");
    // A missing file is curl's to report. Anything but a plain file (a FIFO, a device) would block
    // the main thread on open or read; a second link may be the same file outside the folders.
    struct stat st {};
    if (::stat(canonical.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return Refuse(reason, "file address names something other than a regular file");
        if (st.st_nlink > 1) return Refuse(reason, "file address names a file with more than one link");
    }

    // Hand curl exactly the path that was checked, not the caller's spelling of it.
    std::string url = "file://";
    for (const auto& part : canonical.relative_path()) {
        url += '/';
        url += UrlPolicy::Escape(part.string());
    }
    return url;
}
}  // namespace

std::optional<std::string> UrlPolicy::Resolve(std::string_view url, std::string* reason) {
    for (char c : url)
        if (std::iscntrl(static_cast<unsigned char>(c))) return Refuse(reason, "control character in address");
    const auto colon = url.find("://");
    if (colon == std::string_view::npos) return Refuse(reason, "address has no scheme (http, https or file)");
    std::string scheme(url.substr(0, colon));
    // Schemes ignore letter case, so "FILE" must reach the same checks as "file".
    for (auto& c : scheme) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (scheme == "http" || scheme == "https") {
        if (colon + 3 >= url.size()) return Refuse(reason, "address has no host");
        return std::string(url);
    }
    if (scheme == "file") return ResolveFile(url.substr(colon + 3), reason);
    // The scheme is cut to 16 characters to keep the message short for arbitrary input.
    return Refuse(reason, "scheme \"" + scheme.substr(0, 16) + "\" is not allowed (http, https or file only)");
}

// Works on bytes, so a UTF-8 character becomes several escapes: é is C3 A9 and gives %C3%A9. '/',
// '&' and '=' are escaped too, so pass single parts, not a whole address.
std::string UrlPolicy::Escape(std::string_view text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned, because a negative char would give a negative index into kHex.
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (unreserved || c == '-' || c == '.' || c == '_' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// Appends the pairs in the given order: "/list" with q="a b" and n="2" gives "/list?q=a%20b&n=2".
// If the address already has a '?', the first pair is joined with '&' instead.
std::string UrlPolicy::WithQuery(std::string url, const std::vector<std::pair<std::string, std::string>>& query) {
    if (query.empty()) return url;
    char separator = url.find('?') == std::string::npos ? '?' : '&';
    for (const auto& [key, value] : query) {
        url += separator;
        url += Escape(key);
        url += '=';
        url += Escape(value);
        separator = '&';
    }
    return url;
}

}  // namespace dw

