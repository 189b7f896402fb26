#pragma once
// Lets a run read its scenes, settings and resources from another content
// folder: when the environment variable DIGWORKS_CONTENT_DIR names a folder,
// engine start-up points the content path and the resource search roots at it
// (DIR/Resources, then the generated resources). End-to-end tests use it to
// run the real binary on scenes of their own.
#include <string>

namespace dw {

class ContentOverride {
public:
    static constexpr const char* kVariable = "DIGWORKS_CONTENT_DIR";

    // Reads the variable and applies it; false (with a log line when it is set
    // but not a folder) when the built-in content stays in use.
    static bool ApplyFromEnvironment();
    // Goes back to the built-in content (engine shutdown).
    static void Clear();
    // The folder in use; empty for the built-in content.
    static const std::string& directory();
};

}  // namespace dw
