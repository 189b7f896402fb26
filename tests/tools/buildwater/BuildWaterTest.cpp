// The water authoring tool: the layout it builds from a water's box, the
// problems it names, and the shipped content holding exactly what it makes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "tools/buildwater/WaterBuilder.h"

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

constexpr float kStep = 0.02f;  // the game's physics step

// A water whose box has its bottom-left corner at the object, as the levels' do.
Json WaterScene(Json box, int edges) {
    // Half the size as offset puts the box's lower-left corner at the origin: {10, 4} gives {5,
    // 2}. A box that is not two numbers gets a zero offset, so a malformed size can still be
    // placed in the scene.
    const Json offset = box.is_array() && box.size() == 2 && box[0].is_number() && box[1].is_number()
                            ? Json::array({box[0].get<float>() / 2, box[1].get<float>() / 2})
                            : Json::array({0, 0});
    // Lists are wrapped in Json::array because the library turns a braced list of string-keyed
    // pairs into an object. The collider comes first among the components, and a test below
    // removes it by that position.
    return Json{{"objects",
                 Json::array({{{"name", "Props"},
                               {"children",
                                Json::array({{{"name", "Pool"},
                                              {"layer", 4},
                                              {"components", Json::array({{{"type", "BoxCollider2D"}, {"isTrigger", true}, {"offset", offset}, {"size", box}},
                                                                          {{"type", "Water"}, {"m_EdgeCount", edges}}})}}})}}})}};
}

// The result points into doc, so doc must outlive it.
const Json& Pool(const Json& doc) { return doc["objects"][0]["children"][0]; }
// Returns the first component of that type, or null if there is none. The pointer refers into the
// object passed in.
const Json* Component(const Json& object, const std::string& type) {
    for (const auto& c : object["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

TEST(BuildWater, ATenByFourBoxWithTwentyEdgesHasTwentyOneNodesAndTwentyStrips) {
    // The width of 10 over 20 edges gives strips 0.5 wide. Nodes sit at both ends of each strip,
    // hence one more node than edges.
    const auto result = dw::tools::BuildWaters(WaterScene({10, 4}, 20), kStep);
    ASSERT_TRUE(result.problems.empty()) << result.problems.front();
    EXPECT_EQ(result.waters, 1);
    const Json& pool = Pool(result.document);
    const Json& water = *Component(pool, "Water");
    ASSERT_EQ(water["m_NodeXs"].size(), 21u);
    for (const char* key : {"m_NodeYs", "m_Velocities", "m_Accelerations", "m_Bottoms"}) EXPECT_EQ(water[key].size(), 21u) << key;
    EXPECT_EQ(water["m_Vectors"].size(), 42u) << "a bottom and a surface vertex per node";
    for (int i = 0; i < 21; ++i) {
        EXPECT_NEAR(water["m_NodeXs"][i].get<float>(), 0.5f * float(i), 1e-4) << i;
        EXPECT_NEAR(water["m_Bottoms"][i].get<float>(), 0, 1e-4) << i;
    }
    // The surface is the box's top edge: offset 2 plus half the height, 2.
    EXPECT_NEAR(water["m_Top"].get<float>(), 4, 1e-4);
    const Json& strips = pool["children"];
    ASSERT_EQ(strips.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        const Json& s = strips[i];
        EXPECT_EQ(s["name"], "Trigger");
        EXPECT_EQ(s["layer"], 4) << "on the water's layer";
        EXPECT_NEAR(s["transform"]["scale"][0].get<float>(), 0.5f, 1e-4) << i;
        // Strip i runs from 0.5i to 0.5i + 0.5, so its centre is 0.25 further on; the last one
        // lies at 9.75.
        EXPECT_NEAR(s["transform"]["position"][0].get<float>(), 0.25f + 0.5f * float(i), 1e-4) << i;
        EXPECT_NEAR(s["transform"]["position"][1].get<float>(), 3.5f, 1e-4) << "its top at the surface";
        EXPECT_NE(Component(s, "WaterDetector"), nullptr);
        ASSERT_NE(Component(s, "BoxCollider2D"), nullptr);
        EXPECT_TRUE((*Component(s, "BoxCollider2D"))["isTrigger"].get<bool>());
    }
    const Json& filter = *Component(pool, "MeshFilter");
    // The mesh must use the same vertices in the same order as the water, because the triangle
    // indices below refer to them by position.
    EXPECT_EQ(filter["vertices"], water["m_Vectors"]);
    EXPECT_EQ(filter["uvs"].size(), 42u);
    ASSERT_EQ(filter["triangles"].size(), 20u * 6);
    // The strip between nodes e and e+1: (2e, 2e+1, 2e+2) and (2e+2, 2e+1, 2e+3).
    for (int e : {0, 7, 19}) {
        const int want[6] = {2 * e, 2 * e + 1, 2 * e + 2, 2 * e + 2, 2 * e + 1, 2 * e + 3};
        for (int k = 0; k < 6; ++k) EXPECT_EQ(filter["triangles"][6 * e + k].get<int>(), want[k]) << "edge " << e;
    }
}

TEST(BuildWater, RebuildingReplacesOldStripsAndIsStable) {
    const auto first = dw::tools::BuildWaters(WaterScene({6, 2}, 12), kStep);
    // The input now already holds 12 strips. Adding instead of replacing would leave 24.
    const auto second = dw::tools::BuildWaters(first.document, kStep);
    EXPECT_EQ(second.document, first.document);
    EXPECT_EQ(Pool(second.document)["children"].size(), 12u);
}

struct BadCase {
    const char* name;
    Json document;
    // A fragment the message must contain; the object's path in it tells an author which water to
    // mend.
    const char* problem;
};

TEST(BuildWater, NamesTheObjectAndWhatIsWrong) {
    Json noBox = WaterScene({10, 4}, 20);
    // Index 0 is the BoxCollider2D in the list WaterScene builds, so reordering that list would
    // remove the Water instead.
    noBox["objects"][0]["children"][0]["components"].erase(0);
    const BadCase cases[] = {
        {"no box", noBox, "Props/Pool: a Water needs a BoxCollider2D"},
        {"flat box", WaterScene({10, 0}, 20), "Props/Pool: BoxCollider2D.size must be positive"},
        {"no edges", WaterScene({10, 4}, 0), "Props/Pool"},
        {"not content", Json{{"things", 1}}, "not a scene"},
    };
    for (const auto& c : cases) {
        const auto result = dw::tools::BuildWaters(c.document, kStep);
        // Exactly one problem is expected, so one fault must not set off follow-on messages.
        // Stopping here also guards the index into the list below.
        ASSERT_EQ(result.problems.size(), 1u) << c.name;
        EXPECT_NE(result.problems[0].find(c.problem), std::string::npos) << c.name << ": " << result.problems[0];
        EXPECT_EQ(result.waters, 0) << c.name;
    }
}

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every content file with a water: the tool would write it back unchanged.
TEST(BuildWater, TheShippedScenesAndTemplatesHoldWhatItMakes) {
    int files = 0, waters = 0;
    for (const auto& e : fs::recursive_directory_iterator(DIGWORKS_CONTENT_DIR)) {
        if (e.path().extension() != ".json") continue;
        const std::string text = ReadText(e.path());
        // A cheap text search spares parsing files without a water. The quotes matter: a bare
        // Water would also match WaterDetector.
        if (text.find("\"Water\"") == std::string::npos) continue;
        const Json doc = Json::parse(text, nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << e.path();
        if (!doc.is_object() || (!doc.contains("objects") && !doc.contains("object"))) continue;  // settings and the like
        const auto result = dw::tools::BuildWaters(doc, kStep);
        EXPECT_TRUE(result.problems.empty()) << e.path() << ": " << (result.problems.empty() ? "" : result.problems[0]);
        // The quoted word can appear in a file without any water being built, and such a file does
        // not count.
        if (result.waters == 0) continue;
        ++files;
        waters += result.waters;
        // Comparing text instead of parsed values makes formatting and key order count too. The
        // ordered JSON type keeps the keys in the order they were read.
        EXPECT_EQ(dw::tools::ContentText(result.document), text) << e.path() << " differs from what buildwater makes";
    }
    // Lower bounds keep the test from passing when the walk finds no water at all.
    EXPECT_GE(files, 2) << "the lake level and the water template at least";
    EXPECT_GE(waters, 3);
}

// The program itself, on a copy: --check fails on a stale file, a run fixes it, --check then passes.
TEST(BuildWater, TheProgramChecksAndRewritesAFile) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("buildwater_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "pool.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // program opens the file.
    std::ofstream(file) << dw::tools::ContentText(WaterScene({10, 4}, 20));
    const std::string exe = BUILDWATER_EXE;
    const std::string quiet = " 2>/dev/null >/dev/null";
    // Output is discarded and only the exit status is judged. WaterScene writes no node arrays or
    // strips, so this first check has something to report.
    EXPECT_NE(std::system((exe + " --check " + file.string() + quiet).c_str()), 0) << "a water without its nodes is stale";
    EXPECT_EQ(std::system((exe + " " + file.string() + quiet).c_str()), 0);
    // Passing here after failing above shows that the run in between rewrote the file.
    EXPECT_EQ(std::system((exe + " --check " + file.string() + quiet).c_str()), 0);
    const Json built = Json::parse(ReadText(file));
    EXPECT_EQ(Pool(built)["children"].size(), 20u);
    // The file is up to date by now, so a failure here comes from the step and not from stale
    // content.
    EXPECT_NE(std::system((exe + " --step 0 " + file.string() + quiet).c_str()), 0) << "a bad step is refused";
    // The checks above use EXPECT, so a failed one still lets the test reach this cleanup.
    fs::remove_all(dir);
}

}  // namespace
