#pragma once
// The project settings of content/settings.json (sorting layers, the UI's
// virtual resolution, pixels per unit, physics and network numbers, the first
// scene) and the command-line overrides that tests give the game.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace dw {

class GameSettings {
public:
    // The whole document (read once; an unreadable file logs an error and reads as {}).
    static const nlohmann::json& Json();
    static std::string FirstScene();
    static float PixelsPerUnit();
    static const std::vector<std::string>& SortingLayers();
    static int SortingLayerIndex(const std::string& name);  // unknown names sort as "Default"

    // "--export-type GoogleFree" is kept as {"export-type": "GoogleFree"}.
    static void SetOverrides(std::map<std::string, std::string> overrides);
    static std::string Override(const std::string& name);  // empty when not given
    static void Reload();
};

}  // namespace dw
