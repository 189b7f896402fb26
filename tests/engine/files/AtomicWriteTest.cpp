// A write killed at a random moment leaves the complete old or the complete new file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "tests/support/TempDir.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace {

std::vector<uint8_t> Content(uint32_t seed, size_t size) {
    std::mt19937 rng(seed);
    std::vector<uint8_t> bytes(size);
    for (auto& b : bytes) b = uint8_t(rng());
    return bytes;
}

TEST(AtomicWrite, KilledWriterNeverLeavesATornFile) {
    dwtest::TempDir dir;
    const std::string target = dir / "AdConfig.json";
    const size_t size = 4 << 20;
    const std::vector<std::vector<uint8_t>> versions = {Content(1, size), Content(2, size), Content(3, size)};
    ASSERT_TRUE(dw::Files::WriteAllBytes(target, versions[0]));

    std::mt19937 rng(20240611);
    int torn = 0;
    for (int round = 0; round < 8; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            dw::Log::SetPrintToStderr(false);
            // Rewrite the target forever, telling the parent after each complete write.
            for (size_t i = 1;; ++i) {
                if (!dw::Files::WriteAllBytes(target, versions[i % versions.size()])) ::_exit(2);
                const char byte = 1;
                if (::write(ready[1], &byte, 1) != 1) ::_exit(3);
            }
        }
        ::close(ready[1]);
        // Let a random number of writes finish, then a random amount of the next one run.
        const int writes = int(rng() % 3) + 1;
        char byte;
        for (int i = 0; i < writes; ++i) ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        const unsigned spin = rng() % 2'000'000;
        volatile unsigned sink = 0;
        for (unsigned i = 0; i < spin; ++i) sink = i;
        (void)sink;
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(ready[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with status " << status;

        const auto now = dw::Files::ReadAllBytes(target);
        ASSERT_TRUE(now.has_value());
        bool whole = false;
        for (const auto& v : versions) whole = whole || *now == v;
        if (!whole) ++torn;
    }
    EXPECT_EQ(torn, 0);
}

}  // namespace
