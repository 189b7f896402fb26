// digworks: parses the command line and runs the engine's loop.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "engine/core/GameSettings.h"
#include "engine/core/Paths.h"
#include "engine/core/Platform.h"
#include "game/GameWiring.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    dw::CommandLine cl = dw::CommandLine::Parse(args);
    if (!cl.error.empty()) {
        std::fprintf(stderr, "digworks: %s\n%s", cl.error.c_str(), dw::CommandLine::Usage().c_str());
        return 2;
    }
    if (cl.help) {
        std::fputs(dw::CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (cl.version) {
        std::printf("digworks %s\n", DIGWORKS_VERSION);
        return 0;
    }
    dw::GameSettings::SetOverrides(cl.overrides);
    if (cl.engine.firstScene.empty()) cl.engine.firstScene = dw::GameSettings::FirstScene();
    // Without content the window would stay empty; say so instead of running on.
    if (cl.engine.firstScene.empty()) {
        std::fprintf(stderr, "digworks: no scene to start with: %s/settings.json names none (build.firstScene) and no --scene was given\n",
                     dw::Paths::ContentPath().c_str());
        return 1;
    }
    cl.engine.modules = {&dw::GameWiring()};
    if (!dw::Engine::Init(cl.engine)) {
        dw::Engine::Shutdown();
        return 1;
    }
    int code = dw::Engine::Run();
    dw::Engine::Shutdown();
    // A trace, recording or screenshot asked for and not written is a failed run (logged where it failed).
    if (code == 0 && dw::Platform::OutputFailed()) code = 1;
    return code;
}
