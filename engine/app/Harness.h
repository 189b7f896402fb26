#pragma once
// A headless engine for tests: starts the engine in a fresh temporary data
// folder, steps frames or seconds, loads scenes and collects the log.
//
//     dw::Harness h;
//     auto* go = dw::GameObject::Create("car");
//     h.StepSeconds(1.0f);
//     EXPECT_TRUE(h.LogContains("hello"));
//
// The engine alone knows only its own component kinds; a test of the game
// hands it the game's wiring (game/GameWiring.h):
//
//     dw::EngineOptions options;
//     options.modules = {&dw::GameWiring()};
//     dw::Harness h(options);
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"

namespace dw {

class Harness {
public:
    struct LogLine {
        LogType type;
        std::string message;
    };

    explicit Harness(EngineOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    void Step(int frames = 1);
    // Steps whole frames until at least `seconds` of unscaled time have passed.
    void StepSeconds(float seconds);
    // Steps until `done` is true or `maxFrames` ran; returns whether it came true.
    template <class F> bool StepUntil(F done, int maxFrames = 6000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    // Asks for the scene and steps until it is the active one (or 10 s passed).
    bool LoadScene(const std::string& name);

    const std::string& dataDir() const { return dataDir_; }
    const std::vector<LogLine>& log() const { return log_; }
    bool LogContains(const std::string& fragment) const;
    int CountLog(const std::string& fragment) const;
    void ClearLog() { log_.clear(); }

    // Shuts the engine down and starts it again on the same data folder (a "restart").
    void Restart();

private:
    void Start();
    EngineOptions options_;
    std::string dataDir_;
    bool ownsDir_ = false;
    Subscription listener_;
    std::vector<LogLine> log_;
};

}  // namespace dw
