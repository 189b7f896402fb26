// The `bundler` program as the build runs it: entries with kinds, template
// bundles named by the template naming rule, and refusals that stop the build.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/BundleArchive.h"

namespace {

namespace fs = std::filesystem;
using dw::BundleArchive;

// Each test writes its input files with Write, runs the real program with Run, then inspects the
// exit code, the captured text and the bundle on disk. Each Run replaces out_ and err_, so check
// them before the next call.
class BundlerCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep tests that run side by side out of each
        // other's folders.
        dir_ = fs::temp_directory_path() /
               ("dw_bundler_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Creates missing parent folders and returns the full path for use on the command line. The
    // stream is a temporary that closes at the end of its statement, so the text is on disk before
    // the bundler starts.
    std::string Write(const std::string& name, const std::string& text) {
        const fs::path p = dir_ / name;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }

    // Runs the bundler with already-quoted arguments; stdout and stderr are kept.
    int Run(const std::string& args) {
        const std::string exe = std::string(DIGWORKS_BINARY_DIR) + "/tools/bundler/bundler";
        const std::string cmd = "'" + exe + "' " + args + " >'" + (dir_ / "out.txt").string() + "' 2>'" +
                                (dir_ / "err.txt").string() + "'";
        const int status = std::system(cmd.c_str());
        out_ = Read(dir_ / "out.txt");
        err_ = Read(dir_ / "err.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Single quotes keep spaces and "$" away from the shell. The text itself must not contain a
    // single quote, which would end the quoting early.
    static std::string Q(const std::string& s) { return "'" + s + "'"; }

    fs::path dir_;
    std::string out_, err_;
};

TEST_F(BundlerCommand, PacksEntriesWithGivenOrGuessedKinds) {
    const auto scene = Write("scenes/title.json", R"({"objects": []})");
    // The length is given because a string built from the bare literal would stop at its first
    // byte, which is zero.
    const auto data = Write("raw.bin", std::string("\0\1\2", 3));
    const auto pic = Write("gem.png", "png bytes");
    const std::string out = (dir_ / "title.bundle").string();
    // Only the title states its kind after the colon. The others are guessed from the file
    // extension: .bin gives "bytes" and .png gives "texture". The picture holds plain text, so
    // packing must not depend on decoding it.
    ASSERT_EQ(Run(Q(out) + " " + Q("title=" + scene + ":scene") + " " + Q("raw=" + data) + " " +
                  Q("Textures/gem=" + pic)),
              0)
        << err_;
    std::string error;
    auto a = BundleArchive::FromFile(out, &error);
    ASSERT_NE(a, nullptr) << error;
    EXPECT_EQ(a->names(), (std::vector<std::string>{"title", "raw", "Textures/gem"}));
    EXPECT_EQ(a->kind("title"), "scene");
    EXPECT_EQ(a->readText("title"), R"({"objects": []})");
    EXPECT_EQ(a->kind("raw"), "bytes");
    EXPECT_EQ(a->readText("raw"), std::string("\0\1\2", 3));
    EXPECT_EQ(a->kind("Textures/gem"), "texture");
}

TEST_F(BundlerCommand, TemplateBundleIsNamedByTheNamingRule) {
    const auto file = Write("Resources/Prefabs/车1.json", R"({"name": "车1"})");
    const fs::path outDir = dir_ / "StreamingAssets";
    // The entry and the bundle are both named after the last part of the path: "Prefabs/车1"
    // becomes entry "车1" in e8bda61.bundle. --expect makes the run fail if the computed name
    // differs.
    ASSERT_EQ(Run("--template-dir " + Q(outDir.string()) + " --expect e8bda61.bundle " + Q("Prefabs/车1=" + file)), 0)
        << err_;
    const fs::path written = outDir / "e8bda61.bundle";
    // Standard output must be the written path and a newline, with nothing else.
    EXPECT_EQ(out_, written.string() + "\n");
    std::string error;
    auto a = BundleArchive::FromFile(written.string(), &error);
    ASSERT_NE(a, nullptr) << error;
    EXPECT_EQ(a->names(), std::vector<std::string>{"车1"});
    EXPECT_EQ(a->kind("车1"), "template");
    EXPECT_EQ(a->readText("车1"), R"({"name": "车1"})");
}

TEST_F(BundlerCommand, ATemplateBundleCarriesWhatItPlacesAndNamesWhatItNeeds) {
    const auto body = Write("Resources/Prefabs/车2.json", R"({"$type": "template", "object": {"template": "Prefabs/level/Rig"}})");
    const auto rig = Write("Resources/Prefabs/level/Rig.json", R"({"$type": "template", "object": {"name": "Rig"}})");
    const fs::path outDir = dir_ / "StreamingAssets";
    ASSERT_EQ(Run("--template-dir " + Q(outDir.string()) + " --expect e8bda62.bundle --depends Parts --depends More " +
                  Q("Prefabs/车2=" + body) + " " + Q("Prefabs/level/Rig=" + rig + ":template")),
              0)
        << err_;
    std::string error;
    auto a = BundleArchive::FromFile((outDir / "e8bda62.bundle").string(), &error);
    ASSERT_NE(a, nullptr) << error;
    // Only the first template is shortened to its last part. The second keeps its full path, the
    // same text the first one uses to refer to it, and the dependency list comes last.
    EXPECT_EQ(a->names(), (std::vector<std::string>{"车2", "Prefabs/level/Rig", "$dependencies"}));
    EXPECT_EQ(a->kind("Prefabs/level/Rig"), "template");
    EXPECT_EQ(a->kind("$dependencies"), "json");
    // Repeated --depends options are collected into one JSON list in the order given.
    EXPECT_EQ(a->readText("$dependencies"), R"(["Parts","More"])");
    // Without --depends there is no list at all.
    ASSERT_EQ(Run("--template-dir " + Q(outDir.string()) + " " + Q("Prefabs/level/Rig=" + rig)), 0) << err_;
    a = BundleArchive::FromFile((outDir / (BundleArchive::TemplateBundleName("Rig") + ".bundle")).string(), &error);
    ASSERT_NE(a, nullptr) << error;
    EXPECT_EQ(a->names(), std::vector<std::string>{"Rig"});
}

TEST_F(BundlerCommand, RefusalsExitWithOneAndSayWhy) {
    const auto good = Write("good.json", "{}");
    const auto broken = Write("broken.json", "{\"name\": ");
    const std::string out = (dir_ / "x.bundle").string();

    // The last part of the path is "a b", whose space becomes "+", so the computed name is
    // a+b.bundle. The message must show that name, so that the build rule can be corrected.
    EXPECT_EQ(Run("--template-dir " + Q(dir_.string()) + " --expect wrong.bundle " + Q("Prefabs/a b=" + good)), 1);
    EXPECT_NE(err_.find("a+b.bundle"), std::string::npos) << err_;

    // The file is cut off after the colon, so it can be read but not parsed; the scene kind is
    // what requires it to be JSON.
    EXPECT_EQ(Run(Q(out) + " " + Q("s=" + broken + ":scene")), 1);
    EXPECT_NE(err_.find("broken.json: not valid JSON"), std::string::npos) << err_;

    EXPECT_EQ(Run(Q(out) + " " + Q("a=" + good) + " " + Q("a=" + good)), 1);
    EXPECT_NE(err_.find("duplicate"), std::string::npos) << err_;

    EXPECT_EQ(Run(Q(out) + " " + Q("m=" + (dir_ / "missing.json").string())), 1);
    EXPECT_NE(err_.find("missing.json"), std::string::npos) << err_;

    EXPECT_EQ(Run(Q(out) + " noequals"), 1);
    EXPECT_NE(err_.find("NAME=FILE"), std::string::npos) << err_;

    EXPECT_EQ(Run(""), 1);
    EXPECT_NE(err_.find("usage"), std::string::npos) << err_;
    // The refused runs that were given this path must not have left a file there, not even a
    // partial one.
    EXPECT_FALSE(fs::exists(out));
}

}  // namespace
