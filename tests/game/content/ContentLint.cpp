/*
 * Reads a content folder through the engine's own loader and gathers what goes wrong into one
 * list. LintContent subscribes to the log first, then points the process-wide content path and
 * search roots at the folder, where they stay after it returns. Scenes are read before resources,
 * and problems keep that order, whether they come from the log or are pushed directly.
 */
#include "ContentLint.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/ContentLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"

namespace dwtest {
namespace fs = std::filesystem;

namespace {
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Directory iteration has no fixed order, so the sort keeps reports the same between runs. A
// missing folder gives an empty list.
std::vector<fs::path> JsonFilesUnder(const fs::path& dir) {
    std::vector<fs::path> out;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    for (const auto& e : fs::recursive_directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace

LintResult LintContent(const std::string& contentDir) {
    LintResult result;
    dw::Subscription listening = dw::Log::OnMessage.Subscribe([&](const std::string& m, const std::string&, dw::LogType t) {
        if (t != dw::LogType::Log) result.problems.push_back(m);
    });
    const fs::path root = fs::u8path(contentDir);
    dw::Paths::SetContentPath(contentDir);
    dw::Resources::SetSearchRoots({contentDir + "/Resources", dw::Paths::GeneratedPath() + "/Resources"});
    // A document cached earlier could be handed back without being read again, and its warnings
    // would not be logged.
    dw::Resources::ClearCache();

    // Scenes: every object built as it would be for a load, then dropped before anything runs.
    for (const fs::path& file : JsonFilesUnder(root / "scenes")) {
        ++result.scenes;
        const std::string name = file.filename().string();
        const nlohmann::json doc = dw::ContentLoader::ParseText(ReadText(file), name);
        // A malformed file has already been reported through the log, so pushing here would list
        // it twice.
        if (doc.is_null()) continue;
        if (!doc.is_object() || !doc.contains("objects")) {
            result.problems.push_back(name + ": a scene needs an \"objects\" list");
            continue;
        }
        dw::LoadContext ctx;
        ctx.file = name;
        for (dw::GameObject* o : dw::ContentLoader::BuildObjects(doc["objects"], ctx)) dw::DestroyImmediate(o);
    }
    // Resources: templates, animation clips and controllers, data documents, by their resource path.
    const fs::path resources = root / "Resources";
    for (const fs::path& file : JsonFilesUnder(resources)) {
        ++result.resources;
        // Resources/Prefabs/Bad.json becomes "Prefabs/Bad", with forward slashes on every
        // platform.
        fs::path rel = fs::relative(file, resources);
        rel.replace_extension();
        const std::string path = rel.generic_string();
        // The store reads a malformed .json as plain text; content of ours must be valid.
        if (dw::ContentLoader::ParseText(ReadText(file), path + ".json").is_null()) continue;
        if (!dw::Resources::Load(path)) result.problems.push_back(path + ": the resource does not load");
    }
    dw::Resources::ClearCache();
    return result;
}

}  // namespace dwtest
