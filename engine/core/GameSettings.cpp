/*
 * Parses content/settings.json the first time a getter needs it and keeps the document, with the
 * sorting layers taken from it, in one static State. The getters for document values go through
 * Load(), which returns at once after the first pass until Reload() clears the flag. The overrides
 * share that State but are set and read without loading the file, and a reload leaves them alone.
 */
#include "engine/core/GameSettings.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace dw {
namespace {
struct State {
    bool loaded = false;
    nlohmann::json json = nlohmann::json::object();
    std::vector<std::string> layers;
    std::map<std::string, std::string> overrides;
};
State& S() {
    static State s;
    return s;
}

void Load() {
    State& s = S();
    if (s.loaded) return;
    // Set before the reading, so a bad file is logged once and not on every call, and a log
    // listener that asks for a setting does not start a second load.
    s.loaded = true;
    const std::string file = Paths::ContentPath() + "/settings.json";
    std::ifstream in(file);
    if (!in) {
        Log::Error("settings: cannot read " + file);
    } else {
        std::ostringstream ss;
        ss << in.rdbuf();
        try {
            s.json = nlohmann::json::parse(ss.str());
            if (!s.json.is_object()) throw std::runtime_error("not an object");
        } catch (const std::exception& e) {
            Log::Error("settings: " + file + " is not valid: " + e.what());
            s.json = nlohmann::json::object();
        }
    }
    s.layers.clear();
    if (s.json.contains("sortingLayers") && s.json["sortingLayers"].is_array())
        for (const auto& l : s.json["sortingLayers"])
            if (l.is_string()) s.layers.push_back(l.get<std::string>());
    // After a load the list has at least one entry, so index 0 exists.
    if (s.layers.empty()) s.layers.push_back("Default");
}
}  // namespace

const nlohmann::json& GameSettings::Json() {
    Load();
    return S().json;
}

std::string GameSettings::FirstScene() {
    const auto& j = Json();
    if (j.contains("build") && j["build"].contains("firstScene") && j["build"]["firstScene"].is_string())
        return j["build"]["firstScene"].get<std::string>();
    return {};
}

float GameSettings::PixelsPerUnit() {
    const auto& j = Json();
    return j.contains("pixelsPerUnit") && j["pixelsPerUnit"].is_number() ? j["pixelsPerUnit"].get<float>() : 100.0f;
}

const std::vector<std::string>& GameSettings::SortingLayers() {
    Load();
    return S().layers;
}

int GameSettings::SortingLayerIndex(const std::string& name) {
    const auto& layers = SortingLayers();
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == name) return int(i);
    // With layers Background, Default, UI an unknown name gives 1; with no Default in the list it
    // gives 0.
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == "Default") return int(i);
    return 0;
}

void GameSettings::SetOverrides(std::map<std::string, std::string> overrides) { S().overrides = std::move(overrides); }

std::string GameSettings::Override(const std::string& name) {
    auto it = S().overrides.find(name);
    return it == S().overrides.end() ? std::string() : it->second;
}

void GameSettings::Reload() {
    S().loaded = false;
    Load();
}

}  // namespace dw
