/*
 * Switches the content path and the resource search roots between the built-in content and a
 * folder named by the environment. gDirectory records the choice: it stays empty unless a folder
 * was applied, so Clear() does nothing otherwise.
 */
#include "engine/core/ContentOverride.h"

#include <cstdlib>

#include "engine/core/Files.h"
#include "engine/core/GameSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"

namespace dw {
namespace {
std::string gDirectory;

void UseRoots() {
    Resources::SetSearchRoots({Paths::ContentPath() + "/Resources", Paths::GeneratedPath() + "/Resources"});
    GameSettings::Reload();
}

}  // namespace

bool ContentOverride::ApplyFromEnvironment() {
    const char* dir = std::getenv(kVariable);
    if (!dir || !*dir) return false;
    if (!Files::DirectoryExists(dir)) {
        Log::Error(std::string(kVariable) + "=" + dir + " is not a folder; using the built-in content");
        return false;
    }
    Paths::SetContentPath(dir);
    gDirectory = Paths::ContentPath();
    // UseRoots() reads Paths::ContentPath(), so the path must be set before it.
    UseRoots();
    return true;
}

void ContentOverride::Clear() {
    if (gDirectory.empty()) return;
    gDirectory.clear();
    Paths::SetContentPath("");
    UseRoots();
}

const std::string& ContentOverride::directory() { return gDirectory; }

}  // namespace dw
