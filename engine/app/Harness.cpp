/*
 * Runs a real engine inside a test process. The constructor settles the data folder, forces
 * headless mode and calls Start; after that, time moves only when a step method runs frames.
 * Shutdown comes before the log listener is dropped, so closing messages are still collected.
 */
#include "engine/app/Harness.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace dw {

Harness::Harness(EngineOptions options) : options_(std::move(options)) {
    if (options_.dataDir.empty()) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "digworks-test-XXXXXX").string();
        if (char* d = mkdtemp(tmpl.data())) {
            dataDir_ = d;
            ownsDir_ = true;
        }
        options_.dataDir = dataDir_;
    } else {
        dataDir_ = options_.dataDir;
    }
    options_.headless = true;
    Start();
}

void Harness::Start() {
    Log::SetPrintToStderr(std::getenv("DIGWORKS_TEST_LOG") != nullptr);
    // Subscribed before Init, so that start-up messages land in log_ too.
    listener_ = Log::OnMessage.Subscribe([this](const std::string& m, const std::string&, LogType t) { log_.push_back({t, m}); });
    Engine::Init(options_);
}

Harness::~Harness() {
    Engine::Shutdown();
    listener_.reset();
    Log::SetPrintToStderr(true);
    if (ownsDir_) {
        // The error_code overload reports a failed delete without throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

// Lines logged before the restart stay in log_ until ClearLog.
void Harness::Restart() {
    Engine::Shutdown();
    listener_.reset();
    Start();
}

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i) Engine::Frame();
}

void Harness::StepSeconds(float seconds) {
    // The microsecond of slack keeps a tiny rounding error from costing one more frame.
    const double end = double(Time::unscaledTime()) + seconds - 1e-6;
    while (double(Time::unscaledTime()) < end) Engine::Frame();
}

bool Harness::LoadScene(const std::string& name) {
    if (!SceneManager::LoadScene(name)) return false;
    return StepUntil([&] { return SceneManager::ActiveSceneName() == name && !SceneManager::HasPendingWork(); }, 600);
}

bool Harness::LogContains(const std::string& fragment) const { return CountLog(fragment) > 0; }

int Harness::CountLog(const std::string& fragment) const {
    int n = 0;
    for (const auto& l : log_)
        if (l.message.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace dw
