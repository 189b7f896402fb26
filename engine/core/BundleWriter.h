#pragma once
// Packs named entries into the bundle format that BundleArchive reads; used
// by the bundler tool at build time and by tests that need bundles.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

class BundleWriter {
public:
    // Adds an entry. False (nothing added, reason in *error) for a name that
    // is not valid UTF-8 text, a name already added, or a bad kind (see
    // BundleArchive::IsValidName / IsValidKind).
    bool add(std::string name, std::string kind, std::vector<uint8_t> bytes, std::string* error = nullptr);
    bool addText(std::string name, std::string kind, std::string_view text, std::string* error = nullptr);

    size_t count() const { return entries_.size(); }
    // The complete bundle file, entries in the order added.
    std::vector<uint8_t> finish() const;
    // Writes finish() through a temporary file renamed into place; false with *error on failure.
    bool writeFile(const std::string& path, std::string* error) const;

private:
    struct Pending {
        std::string name;
        std::string kind;
        std::vector<uint8_t> bytes;
    };
    std::vector<Pending> entries_;
};

}  // namespace dw
