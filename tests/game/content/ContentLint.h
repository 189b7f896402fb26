#pragma once
// Loads every scene and every resource document of a content folder the way
// the game reads them, without running any component, and collects every
// warning and error line that reading them writes: an unknown component kind,
// a misspelled field, a binding to a method that is not there, a missing
// template or picture, a malformed file.
#include <string>
#include <vector>

namespace dwtest {

struct LintResult {
    int scenes = 0;     // scene files read
    int resources = 0;  // resource documents read
    std::vector<std::string> problems;  // the warning and error lines, in order
};

// `contentDir` holds scenes/ and Resources/; pictures and sounds also come
// from the build's generated resources. Needs a running engine with the game's wiring.
LintResult LintContent(const std::string& contentDir);

}  // namespace dwtest
