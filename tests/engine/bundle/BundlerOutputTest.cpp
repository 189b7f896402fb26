// A bundler run cut short (the kernel stops it at a file-size limit, as a
// killed build or a full disk would) leaves the bundle it was replacing whole.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/BundleArchive.h"
#include "tests/support/TempDir.h"

namespace {

std::string Read(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Exit status of the bundler run under `ulimit -f` (1 KiB blocks); -1 when a signal ended it.
int RunLimited(int kib, const std::string& out, const std::string& entry) {
    const std::string exe = std::string(DIGWORKS_BINARY_DIR) + "/tools/bundler/bundler";
    const std::string cmd = "bash -c \"ulimit -c 0; ulimit -f " + std::to_string(kib) + "; exec '" + exe + "' '" + out +
                            "' '" + entry + "'\" 2>/dev/null";
    const int status = std::system(cmd.c_str());
    if (WIFEXITED(status) && WEXITSTATUS(status) >= 128) return -1;  // bash reports a signal as 128 + n
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(BundlerOutput, InterruptedRunLeavesTheOldBundleWhole) {
    dwtest::TempDir dir;
    const std::string out = dir / "title.bundle";
    std::ofstream(dir / "small.json") << R"({"objects": []})";
    std::string big = R"({"objects": [)";
    for (int i = 0; i < 20000; ++i) big += (i ? "," : "") + std::string(R"({"name": "crate )") + std::to_string(i) + "\"}";
    big += "]}";
    std::ofstream(dir / "big.json") << big;

    ASSERT_EQ(RunLimited(1024, out, "title=" + (dir / "small.json") + ":scene"), 0);
    const std::string old = Read(out);

    EXPECT_EQ(RunLimited(64, out, "title=" + (dir / "big.json") + ":scene"), -1) << "the 500 kB bundle must hit the 64 KiB limit";
    EXPECT_TRUE(Read(out) == old) << "the old bundle must stay whole";
    std::string error;
    auto archive = dw::BundleArchive::FromFile(out, &error);
    ASSERT_NE(archive, nullptr) << error;

    ASSERT_EQ(RunLimited(4096, out, "title=" + (dir / "big.json") + ":scene"), 0);
    archive = dw::BundleArchive::FromFile(out, &error);
    ASSERT_NE(archive, nullptr) << error;
    EXPECT_GT(Read(out).size(), big.size());
}

}  // namespace
