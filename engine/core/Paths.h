#pragma once
// Where the game keeps and finds its files: the persistent data folder (saved
// state, the promotion cache), the streaming-assets folder (bundles), the
// hand-written content folder and the generated-assets folder. Every path is
// absolute and has no trailing '/'. Main thread only.
#include <string>

namespace dw {

class Paths {
public:
    // $XDG_DATA_HOME/digworks, else ~/.local/share/digworks; created on first use.
    static std::string PersistentDataPath();
    // Moves the persistent data folder (--data-dir, tests); "" goes back to the default.
    static void SetPersistentDataPath(const std::string& dir);

    // Shipped files read at run time (bundles); GeneratedPath() + "/StreamingAssets" unless set.
    static std::string StreamingAssetsPath();
    static void SetStreamingAssetsPath(const std::string& dir);  // "" = default

    // Hand-written content in the source tree (scenes, settings.json).
    static std::string ContentPath();
    static void SetContentPath(const std::string& dir);  // "" = default

    // Pictures, sounds and bundles made by the build tools.
    static std::string GeneratedPath();
    static void SetGeneratedPath(const std::string& dir);  // "" = default
};

}  // namespace dw
