/*
 * Turns the argument list into a CommandLine: engine options, named overrides, the help and
 * version flags, or an error text. Parse walks the arguments once, left to right, and a non-empty
 * error ends the walk, so the first problem is the one reported. The small parsers above it accept
 * a value only if the whole text fits. After the walk, output files are compared with the script
 * file, which needs all options to be known whatever their order.
 */
#include "engine/app/CommandLine.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

namespace dw {
namespace {
bool ParseFloat(const std::string& s, float* out) {
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    // strtof stops at the first character it cannot use, so "1.5s" leaves end on the "s" and
    // fails. Empty text would pass that test and needs its own. Writing !(v >= 0) turns away NaN
    // along with negative numbers.
    if (s.empty() || *end != '\0' || !(v >= 0)) return false;
    *out = v;
    return true;
}

bool ParseSize(const std::string& s, int* w, int* h) {
    // Splits at the first "x": "1280x720" gives "1280" and "720". For "1280x720x2" the second part
    // is "720x2", where from_chars stops early and the end-pointer check fails.
    const auto x = s.find('x');
    if (x == std::string::npos) return false;
    const std::string a = s.substr(0, x), b = s.substr(x + 1);
    auto r1 = std::from_chars(a.data(), a.data() + a.size(), *w);
    auto r2 = std::from_chars(b.data(), b.data() + b.size(), *h);
    // Both sides must be used up completely and lie within 64 to 16384. *w and *h may already be
    // changed when this returns false, so the caller must treat the result as an error.
    return r1.ec == std::errc() && r2.ec == std::errc() && r1.ptr == a.data() + a.size() && r2.ptr == b.data() + b.size() &&
           *w >= 64 && *h >= 64 && *w <= 16384 && *h <= 16384;
}
// Whether two spellings name one file: the same inode when both exist, else the same path.
bool SameFile(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // equivalent() looks at the files themselves, so a symbolic or hard link to the script counts
    // as the same file.
    if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
    // weakly_canonical also takes paths that do not exist yet, as is usual for an output file.
    const fs::path ca = fs::weakly_canonical(a, ec), cb = fs::weakly_canonical(b, ec);
    return !ec && ca == cb;
}
}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine cl;
    cl.engine.headless = false;
    // Takes i by reference and steps it onto the value, so the loop's own ++i then moves past it.
    // The next argument is taken whatever it looks like: "--lang --offline" sets the language to
    // "--offline".
    auto value = [&](size_t& i, const std::string& opt) -> std::string {
        if (i + 1 >= args.size()) {
            cl.error = opt + " needs a value";
            return {};
        }
        return args[++i];
    };
    for (size_t i = 0; i < args.size() && cl.error.empty(); ++i) {
        const std::string& a = args[i];
        // Repeating an option that holds a single value keeps the last one; --screenshot adds an
        // entry each time.
        if (a == "--headless") cl.engine.headless = true;
        else if (a == "--offscreen") cl.engine.offscreen = true;
        else if (a == "--help" || a == "-h") cl.help = true;
        else if (a == "--version") cl.version = true;
        else if (a == "--offline") cl.engine.offline = true;
        else if (a == "--data-dir") cl.engine.dataDir = value(i, a);
        else if (a == "--lang") cl.engine.lang = value(i, a);
        else if (a == "--script") cl.engine.script = value(i, a);
        else if (a == "--trace") cl.engine.trace = value(i, a);
        else if (a == "--record") cl.engine.record = value(i, a);
        else if (a == "--stats") cl.engine.stats = value(i, a);
        else if (a == "--scene") cl.engine.firstScene = value(i, a);
        else if (a == "--seed") {
            const std::string v = value(i, a);
            uint32_t seed = 0;
            auto r = std::from_chars(v.data(), v.data() + v.size(), seed);
            // Leaves before the number check, which would replace the "needs a value" message with
            // its own.
            if (!cl.error.empty()) break;
            // Unsigned parsing refuses "-1", the pointer test refuses "12abc", and 4294967296 is
            // out of range for 32 bits.
            if (r.ec != std::errc() || r.ptr != v.data() + v.size()) cl.error = "--seed needs a whole number";
            cl.engine.seed = seed;
            // Zero is a valid seed, so a separate flag records that one was given.
            cl.engine.seedSet = true;
        } else if (a == "--size") {
            const std::string v = value(i, a);
            if (cl.error.empty() && !ParseSize(v, &cl.engine.width, &cl.engine.height)) cl.error = "--size needs WxH, e.g. 1280x720";
        } else if (a == "--quit-after") {
            const std::string v = value(i, a);
            if (cl.error.empty() && !ParseFloat(v, &cl.engine.quitAfter)) cl.error = "--quit-after needs seconds";
        } else if (a == "--screenshot") {
            const std::string v = value(i, a);
            if (!cl.error.empty()) break;
            // The first colon ends the time, and later ones belong to the file name:
            // "2.5:out/a.png" gives 2.5 and "out/a.png". A missing time or file name is an error.
            const auto colon = v.find(':');
            float t = 0;
            if (colon == std::string::npos || !ParseFloat(v.substr(0, colon), &t) || colon + 1 >= v.size())
                cl.error = "--screenshot needs SECONDS:FILE.png";
            else cl.engine.screenshots.emplace_back(t, v.substr(colon + 1));
        } else if (a == "--export-type" || a == "--asset-type" || a == "--export-model") {
            const std::string v = value(i, a);
            // Stored without the leading dashes, so "--export-type" becomes the key "export-type".
            // The value is not checked here.
            cl.overrides[a.substr(2)] = v;
        } else {
            cl.error = "unknown option " + a;
        }
    }
    // An output opened for writing over an input would truncate it before it is read.
    if (cl.error.empty() && !cl.engine.script.empty()) {
        // Each output keeps its option name, so the message can say which one clashes.
        std::vector<std::pair<std::string, std::string>> outputs = {{"--trace", cl.engine.trace}, {"--record", cl.engine.record},
                                                                      {"--stats", cl.engine.stats}};
        for (const auto& [at, file] : cl.engine.screenshots) outputs.emplace_back("--screenshot", file);
        for (const auto& [option, file] : outputs)
            if (!file.empty() && SameFile(file, cl.engine.script)) {
                cl.error = option + " " + file + " names the same file as --script; it would overwrite the script";
                break;
            }
    }
    return cl;
}

std::string CommandLine::Usage() {
    // Written by hand, apart from the option names in Parse, so a change to either has to be
    // carried over to the other.
    return "usage: digworks [options]\n"
           "  --headless                 no window and no sound; exactly 1/60 s per frame\n"
           "  --offscreen                with --headless: still draw every frame, into memory\n"
           "  --size WxH                 window or screen size in pixels (default 1280x720)\n"
           "  --data-dir DIR             where saved state lives (default $XDG_DATA_HOME/digworks)\n"
           "  --seed N                   seed for random numbers\n"
           "  --lang CODE                system language as a locale code (en, de, zh-CN, zh-TW, ja, ...)\n"
           "  --offline                  behave as if there were no network\n"
           "  --quit-after SECONDS       quit after this much unscaled time\n"
           "  --screenshot SECONDS:FILE  save a PNG at that time (repeatable; works with --headless)\n"
           "  --script FILE              run scripted input (see README)\n"
           "  --trace FILE               write what happens as JSON lines\n"
           "  --record FILE              record this session's input as a script\n"
           "  --stats FILE               write the first frame's time and memory at each scene as JSON lines\n"
           "  --export-type NAME         store flavour (GoogleFree ... ApplePay)\n"
           "  --asset-type Resource|Bundle\n"
           "  --export-model Release|Debug\n"
           "  --help, --version\n";
}

}  // namespace dw
