// The engine's modules use each other only downward, as engine/CMakeLists.txt
// lays them out; the CMake targets alone would not notice a header included
// upward, since every program links all of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// What each module may include besides itself.
const std::map<std::string, std::set<std::string>> kMayUse = {
    {"core", {}},
    {"net", {"core"}},
    {"physics", {"core"}},
    {"render", {"core"}},
    {"audio", {"core"}},
    {"tween", {"core"}},
    {"anim", {"core", "render"}},
    {"input", {"core", "render"}},
    {"ui", {"core", "render", "input", "physics", "tween"}},
    {"app", {"core", "net", "physics", "render", "audio", "tween", "anim", "input", "ui"}},
};

TEST(Layering, EveryEngineModuleIncludesOnlyTheModulesBelowIt) {
    const fs::path engine = fs::path(DIGWORKS_SOURCE_DIR) / "engine";
    // Matches only quoted includes under engine/ or game/; the first group is the tree, the second
    // the module. System headers and other libraries are not checked.
    const std::regex include(R"re(#include "(engine|game)/([a-z]+)/)re");
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(engine)) {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".inl")) continue;
        // The first folder below engine is the module, so a file in engine/ui/detail still counts
        // as ui.
        const std::string module = fs::relative(e.path(), engine).begin()->string();
        const auto allowed = kMayUse.find(module);
        // A new module folder fails here until it gets a row in the table.
        ASSERT_NE(allowed, kMayUse.end()) << "a module missing from this table: " << module;
        ++files;
        std::ifstream in(e.path());
        int lineNo = 0;
        for (std::string line; std::getline(in, line);) {
            ++lineNo;
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string where = fs::relative(e.path(), engine).string() + ":" + std::to_string(lineNo);
            EXPECT_NE(m[1].str(), "game") << where << " includes the game";
            // A module's own headers are always allowed, which is why no row lists the module
            // itself.
            if (m[1].str() == "engine" && m[2].str() != module) {
                // Rows are not followed further: anim has to list core even though render may use
                // it. An input file including engine/ui/ fails, as ui is not in input's row.
                EXPECT_TRUE(allowed->second.count(m[2].str())) << where << ": " << module << " must not use " << m[2].str();
            }
        }
    }
    // Without this, a wrong source folder with few or no files would pass without checking
    // anything.
    EXPECT_GT(files, 200) << "the walk found the engine";
}

}  // namespace
