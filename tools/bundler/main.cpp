// bundler: packs content files into a bundle for the streaming-assets folder.
//
//   bundler OUT.bundle NAME=FILE[:kind] ...
//       one entry per argument; the kind defaults from the file's extension.
//   bundler --template-dir DIR [--expect FILE_NAME] [--depends BUNDLE]... TEMPLATE=FILE [NAME=FILE[:kind]]...
//       an object template's own bundle: the entry is the template's last path
//       component, kind "template", and the file is DIR/<bundle name>.bundle by
//       the template naming rule. Prints the path written. --expect fails the
//       build when the build scripts computed a different file name. The
//       entries after the template go along (the templates it places, by their
//       resource paths); each --depends names a bundle to load before it
//       (written as the "$dependencies" entry).
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/AssetBundle.h"
#include "engine/core/BundleArchive.h"
#include "engine/core/BundleWriter.h"
#include "tools/OutputFile.h"

namespace {

struct EntryArg {
    std::string name;
    std::string file;
    std::string kind;
};

int Fail(const std::string& why) {
    std::fprintf(stderr, "bundler: %s\n", why.c_str());
    return 1;
}

std::string KindFromExtension(std::string_view file) {
    auto ends = [&](std::string_view ext) {
        return file.size() >= ext.size() && file.substr(file.size() - ext.size()) == ext;
    };
    if (ends(".json")) return "json";
    if (ends(".png") || ends(".jpg")) return "texture";
    if (ends(".wav")) return "audio";
    return "bytes";
}

std::optional<EntryArg> ParseEntryArg(std::string_view arg, std::string* error) {
    const size_t eq = arg.find('=');
    if (eq == std::string_view::npos || eq == 0 || eq + 1 == arg.size()) {
        *error = "\"" + std::string(arg) + "\": expected NAME=FILE[:kind]";
        return std::nullopt;
    }
    EntryArg parsed{std::string(arg.substr(0, eq)), std::string(arg.substr(eq + 1)), {}};
    const size_t colon = parsed.file.rfind(':');
    if (colon != std::string::npos && dw::BundleArchive::IsValidKind(parsed.file.substr(colon + 1))) {
        parsed.kind = parsed.file.substr(colon + 1);
        parsed.file.resize(colon);
    } else {
        parsed.kind = KindFromExtension(parsed.file);
    }
    return parsed;
}

bool AddEntry(dw::BundleWriter& writer, const EntryArg& arg, std::string* error) {
    std::ifstream in(arg.file, std::ios::binary);
    if (!in) {
        *error = arg.file + ": cannot be read";
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A broken scene or template should stop the build here, not the game later.
    if (arg.kind == "scene" || arg.kind == "template" || arg.kind == "json") {
        if (!nlohmann::json::accept(bytes.begin(), bytes.end())) {
            *error = arg.file + ": not valid JSON";
            return false;
        }
    }
    return writer.add(arg.name, arg.kind, std::move(bytes), error);
}

int PackEntries(const std::string& out, const std::vector<std::string>& args) {
    dw::BundleWriter writer;
    std::string error;
    for (const auto& text : args) {
        auto arg = ParseEntryArg(text, &error);
        if (!arg || !AddEntry(writer, *arg, &error)) return Fail(error);
    }
    if (!dw::tools::WriteOutputFile(out, writer.finish(), error)) return Fail(error);
    return 0;
}

int PackTemplate(const std::string& dir, const std::string& expect, const std::vector<std::string>& depends,
                 const std::string& text, const std::vector<std::string>& extras) {
    std::string error;
    auto arg = ParseEntryArg(text, &error);
    if (!arg) return Fail(error);
    const size_t slash = arg->name.rfind('/');
    const std::string entry = slash == std::string::npos ? arg->name : arg->name.substr(slash + 1);
    if (entry.empty()) return Fail("\"" + arg->name + "\": the template name ends in '/'");
    arg->name = entry;
    arg->kind = "template";
    const std::string fileName = dw::BundleArchive::TemplateBundleName(entry) + dw::BundleArchive::kExtension;
    if (!expect.empty() && expect != fileName)
        return Fail("template \"" + entry + "\" belongs in " + fileName + ", the build expected " + expect);
    dw::BundleWriter writer;
    if (!AddEntry(writer, *arg, &error)) return Fail(error);
    for (const auto& extra : extras) {
        auto e = ParseEntryArg(extra, &error);
        if (!e || !AddEntry(writer, *e, &error)) return Fail(error);
    }
    if (!depends.empty()) {
        const std::string list = nlohmann::json(depends).dump();
        if (!writer.add(dw::AssetBundle::kDependenciesEntry, "json", std::vector<uint8_t>(list.begin(), list.end()), &error))
            return Fail(error);
    }
    const std::string out = dir + "/" + fileName;
    if (!dw::tools::WriteOutputFile(out, writer.finish(), error)) return Fail(error);
    std::printf("%s\n", out.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() >= 3 && args[0] == "--template-dir") {
        std::string expect;
        std::vector<std::string> depends;
        size_t i = 2;
        while (i + 1 < args.size() && (args[i] == "--expect" || args[i] == "--depends")) {
            if (args[i] == "--expect") expect = args[i + 1];
            else depends.push_back(args[i + 1]);
            i += 2;
        }
        if (i < args.size() && args[i].rfind("--", 0) != 0)
            return PackTemplate(args[1], expect, depends, args[i], {args.begin() + long(i) + 1, args.end()});
    } else if (args.size() >= 2 && args[0].rfind("--", 0) != 0) {
        return PackEntries(args[0], {args.begin() + 1, args.end()});
    }
    std::fprintf(stderr,
                 "usage: bundler OUT.bundle NAME=FILE[:kind] ...\n"
                 "       bundler --template-dir DIR [--expect FILE_NAME] [--depends BUNDLE]... TEMPLATE=FILE "
                 "[NAME=FILE[:kind]]...\n");
    return 1;
}
