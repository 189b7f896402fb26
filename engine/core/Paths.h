#pragma once
// Where the game keeps and finds its files: the persistent data folder (saved
// state, the promotion cache), the streaming-assets folder (bundles), the
// hand-written content folder and the generated-assets folder. Every path is
// absolute and has no trailing '/'. Main thread only.
//
// Content is found relative to the running program, so the game runs from
// wherever it was copied or installed:
// - installed: <prefix>/bin/digworks reads <prefix>/share/digworks/content and
//   <prefix>/share/digworks/generated;
// - build tree: a program anywhere under a build folder reads the two folders
//   named by that folder's digworks-content.txt (written by CMake, never installed).
#include <optional>
#include <string>

namespace dw {

struct ContentFolders {
    std::string content;    // scenes, settings.json, Resources
    std::string generated;  // Resources and StreamingAssets made by the build tools
};

class Paths {
public:
    // $XDG_DATA_HOME/digworks, else ~/.local/share/digworks; created on first use.
    static std::string PersistentDataPath();
    // Moves the persistent data folder (--data-dir, tests); "" goes back to the default.
    static void SetPersistentDataPath(const std::string& dir);

    // Shipped files read at run time (bundles); GeneratedPath() + "/StreamingAssets" unless set.
    static std::string StreamingAssetsPath();
    static void SetStreamingAssetsPath(const std::string& dir);  // "" = default

    // Hand-written content (scenes, settings.json), found beside the program.
    static std::string ContentPath();
    static void SetContentPath(const std::string& dir);  // "" = default

    // Pictures, sounds and bundles made by the build tools, found beside the program.
    static std::string GeneratedPath();
    static void SetGeneratedPath(const std::string& dir);  // "" = default

    // The folder of the running program (symlinks resolved); "" when the system cannot tell.
    static std::string ExecutableDirectory();
    // The content of a program in exeDir: the installed layout, else the nearest
    // build tree above it; nullopt (with one log line for a broken build-tree
    // file) when there is neither.
    static std::optional<ContentFolders> FindContentFolders(const std::string& exeDir);
    // The name of the build-tree file: "content DIR" and "generated DIR" lines.
    static constexpr const char* kBuildTreeFile = "digworks-content.txt";
};

}  // namespace dw
