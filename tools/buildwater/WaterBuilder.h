#pragma once
// What tools/buildwater does to a content file: every object with a Water
// component (written out in full, with m_EdgeCount) and a BoxCollider2D gets
// the nodes, the mesh and the "Trigger" strips that Water::BuildWater makes
// from that box, written back into the file's JSON.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace dw::tools {

struct WaterBuildResult {
    nlohmann::ordered_json document;          // the file with every water rebuilt
    int waters = 0;                   // how many were rebuilt
    std::vector<std::string> problems;  // one line each: object path and what is wrong
};

// `document` is a scene ({"objects": [...]}) or a template ({"object": {...}}).
// `stepSeconds` is the physics step BuildWater's one simulation step uses.
WaterBuildResult BuildWaters(const nlohmann::ordered_json& document, float stepSeconds);

// The text content files are written with: keys in their order, one-space indent, UTF-8 kept, a newline at the end.
std::string ContentText(const nlohmann::ordered_json& document);

}  // namespace dw::tools
