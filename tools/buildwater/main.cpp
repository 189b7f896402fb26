// buildwater: builds the surface nodes, mesh and "Trigger" strips of every
// Water in content files from its box, and writes them back. The running game
// never builds water; run this after changing a water's box or edge count.
//
//   buildwater [--step SECONDS] FILE.json ...          rewrite the files
//   buildwater --check [--step SECONDS] FILE.json ...  exit 1 when a file differs from what it would write
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/OutputFile.h"
#include "tools/buildwater/WaterBuilder.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: buildwater [--check] [--step SECONDS] FILE.json ...\n");
    return 2;
}

bool ReadText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    float step = 0.02f;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--check") check = true;
        else if (a == "--step" && i + 1 < argc) {
            try {
                step = std::stof(argv[++i]);
            } catch (...) {
                return Usage();
            }
            if (!(step > 0)) return Usage();
        } else if (!a.empty() && a[0] == '-') return Usage();
        else files.push_back(a);
    }
    if (files.empty()) return Usage();

    int failed = 0;
    for (const std::string& path : files) {
        std::string text;
        if (!ReadText(path, text)) {
            std::fprintf(stderr, "buildwater: %s: cannot read the file\n", path.c_str());
            ++failed;
            continue;
        }
        const auto doc = nlohmann::ordered_json::parse(text, nullptr, false);
        if (doc.is_discarded()) {
            std::fprintf(stderr, "buildwater: %s: not valid JSON\n", path.c_str());
            ++failed;
            continue;
        }
        const auto result = dw::tools::BuildWaters(doc, step);
        for (const auto& p : result.problems) std::fprintf(stderr, "buildwater: %s: %s\n", path.c_str(), p.c_str());
        if (!result.problems.empty()) {
            ++failed;
            continue;
        }
        // A file without water is left as it is written, whatever its layout.
        if (result.waters == 0) continue;
        const std::string built = dw::tools::ContentText(result.document);
        if (check) {
            if (built != text) {
                std::fprintf(stderr, "buildwater: %s: its water is not what buildwater makes (run buildwater on it)\n", path.c_str());
                ++failed;
            }
            continue;
        }
        if (built == text) continue;
        std::string error;
        if (!dw::tools::WriteOutputFile(path, built, error)) {
            std::fprintf(stderr, "buildwater: %s\n", error.c_str());
            ++failed;
            continue;
        }
        std::printf("%s: %d water%s built\n", path.c_str(), result.waters, result.waters == 1 ? "" : "s");
    }
    return failed ? 1 : 0;
}
