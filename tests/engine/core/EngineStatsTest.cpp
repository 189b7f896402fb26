// --stats: the first frame and every settled scene as a JSON line with the
// memory figures the benchmarks read; a file that cannot be written is a
// failed output, as a trace's is.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/app/CommandLine.h"
#include "engine/app/Harness.h"
#include "engine/core/Platform.h"
#include "engine/core/Scene.h"

using namespace dw;
namespace fs = std::filesystem;

namespace {

// Runs the harness with a stats path, then reads the output back one JSON value per line and
// checks the events, their order and the memory figures. A missing file reads as an empty list,
// which the count check catches, while a blank or cut-off line makes the parser throw and fails
// the test. The other cases cover an output path that cannot be opened and the parsing of the
// options.
std::vector<nlohmann::json> ReadLines(const fs::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST(EngineStats, TheFirstFrameAndEachSettledSceneAreWrittenWithMemoryFigures) {
    // The process id keeps test processes that run side by side from writing to the same file.
    const fs::path file = fs::temp_directory_path() / ("digworks-stats-" + std::to_string(getpid()) + ".jsonl");
    {
        // The inner block destroys the harness before the file is read back.
        EngineOptions options;
        options.stats = file.string();
        Harness h(options);
        const char* scene = R"({"objects": [{"name": "Thing"}]})";
        SceneManager::RegisterSceneText("first", scene, nullptr);
        SceneManager::RegisterSceneText("second", scene, nullptr);
        h.Step();
        ASSERT_TRUE(h.LoadScene("first"));
        h.Step(3);
        ASSERT_TRUE(h.LoadScene("second"));
        h.Step(3);
    }
    const auto lines = ReadLines(file);
    fs::remove(file);
    // One line for the first frame and one for each of the two scenes; the extra steps after a
    // load must add none. Asserted, because the indexing below relies on it.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "first_frame");
    EXPECT_EQ(lines[0]["frame"], 1);
    EXPECT_EQ(lines[1]["event"], "scene");
    EXPECT_EQ(lines[1]["scene"], "first");
    EXPECT_EQ(lines[2]["scene"], "second");
    EXPECT_GT(lines[2]["frame"].get<long>(), lines[1]["frame"].get<long>());
    for (const auto& l : lines) {
        EXPECT_GT(l["rss_kb"].get<long>(), 0) << l.dump();
        EXPECT_GE(l["peak_kb"].get<long>(), l["rss_kb"].get<long>()) << l.dump();
        EXPECT_GT(l["clock_ns"].get<int64_t>(), 0) << l.dump();
        EXPECT_TRUE(l.contains("pixels_kb") && l.contains("pictures")) << l.dump();
    }
}

TEST(EngineStats, AFileThatCannotBeWrittenIsAFailedOutput) {
    EngineOptions options;
    options.stats = "/nonexistent-folder/stats.jsonl";
    Harness h(options);
    h.Step();
    EXPECT_TRUE(h.LogContains("--stats: cannot write /nonexistent-folder/stats.jsonl"));
    EXPECT_TRUE(Platform::OutputFailed());
}

TEST(EngineStats, TheCommandLineTakesStatsAndOffscreen) {
    const auto cl = CommandLine::Parse({"--headless", "--offscreen", "--stats", "s.jsonl"});
    EXPECT_TRUE(cl.error.empty()) << cl.error;
    EXPECT_EQ(cl.engine.stats, "s.jsonl");
    EXPECT_TRUE(cl.engine.offscreen);
    // Writing the stats would overwrite the script about to be read, so the shared path is refused
    // while parsing.
    const auto clash = CommandLine::Parse({"--script", "run.script", "--stats", "run.script"});
    EXPECT_NE(clash.error.find("--stats run.script names the same file as --script"), std::string::npos) << clash.error;
}

}  // namespace
