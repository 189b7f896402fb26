// Start-up: from starting build/app/digworks to the end of its first frame
// (the splash drawn), each run a fresh process.
//
//   FirstFrame   headless and real-window runs interleaved, so that the load of
//                the machine falls on both alike: p50 and best of each
//                (goals: window <= 150 ms under Xvfb, headless <= 100 ms).
//
// The window runs need a display: run under `xvfb-run -a`. DIGWORKS_BIN names
// another build's digworks; DIGWORKS_BASELINE a second one whose runs are
// interleaved with these, for a before/after on the same machine load.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "ProcessRun.h"

namespace {

constexpr int kRuns = 12;

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

struct Figures {
    std::vector<double> firstFrame, exit;
};

// --quit-after 0 ends the run once its first frame is done.
bool FirstFrame(const std::string& binary, bool window, bool withStats, Figures& f, benchmark::State& state) {
    bench::RunDir dir;
    const auto run = bench::RunDigworks(binary, {"--seed", "7", "--quit-after", "0"}, dir, window, withStats);
    if (!run.error.empty() || (withStats && run.firstFrameMs <= 0)) {
        state.SkipWithError((run.error.empty() ? "no first_frame figure" : run.error).c_str());
        return false;
    }
    if (withStats) f.firstFrame.push_back(run.firstFrameMs);
    f.exit.push_back(run.exitMs);
    return true;
}

void Report(benchmark::State& state, const std::string& prefix, const Figures& f) {
    if (!f.firstFrame.empty()) {
        state.counters[prefix + "_p50_ms"] = Percentile(f.firstFrame, 0.5);
        state.counters[prefix + "_best_ms"] = Percentile(f.firstFrame, 0);
    }
    if (!f.exit.empty()) state.counters[prefix + "_exit_p50_ms"] = Percentile(f.exit, 0.5);
}

void FirstFrameBench(benchmark::State& state) {
    const std::string binary = bench::Digworks();
    const char* baseline = std::getenv("DIGWORKS_BASELINE");
    const bool window = bench::HasDisplay();
    Figures headless, real, baseHeadless, baseReal;
    for (auto _ : state) {
        for (int i = 0; i < kRuns; ++i) {
            if (!FirstFrame(binary, false, true, headless, state)) return;
            if (window && !FirstFrame(binary, true, true, real, state)) return;
            if (baseline && *baseline) {
                if (!FirstFrame(baseline, false, false, baseHeadless, state)) return;
                if (window && !FirstFrame(baseline, true, false, baseReal, state)) return;
            }
        }
    }
    Report(state, "headless", headless);
    Report(state, "window", real);
    Report(state, "base_headless", baseHeadless);
    Report(state, "base_window", baseReal);
    if (!window) state.SetLabel("no DISPLAY: headless only (run under xvfb-run -a for the window)");
}

}  // namespace

BENCHMARK(FirstFrameBench)->Name("FirstFrame")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
