#pragma once
// A bundle file opened for reading: the scenes, object templates and other
// content packed into one file by the bundler, each entry found by its UTF-8
// name and tagged with a kind ("scene", "template", "json", "texture",
// "audio", ...). Opening checks the whole file, so a damaged or truncated
// bundle is refused up front instead of failing half-way through a load.
//
// Layout (integers little-endian):
//   "DWBUNDLE"  u32 version (1)  u32 entry count  u64 file size  u64 index size
//   index: per entry u32 name length, name, u32 kind length, kind, u64 offset, u64 size
//   entry bytes in index order (offsets count from the start of the file)
//   u32 CRC-32 of every byte before it
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

class BundleArchive {
public:
    // The file extension of bundles in the streaming-assets folder.
    static constexpr const char kExtension[] = ".bundle";
    static constexpr const char kMagic[] = "DWBUNDLE";  // the first 8 bytes
    static constexpr uint32_t kVersion = 1;
    static constexpr size_t kHeaderSize = 32;     // bytes before the index
    static constexpr size_t kChecksumSize = 4;    // bytes after the entries
    static constexpr size_t kMaxNameBytes = 4096;
    static constexpr size_t kMaxKindBytes = 64;

    // Opens a bundle from its bytes. A bad magic, truncated data, a bad index,
    // entries outside the data or overlapping each other, duplicate names or a
    // checksum mismatch give nullptr with the reason in *error; with
    // error == nullptr the reason is logged instead.
    static std::shared_ptr<BundleArchive> FromBytes(std::vector<uint8_t> bytes, std::string* error);
    // Reads and opens a bundle file; errors as FromBytes, prefixed with the path.
    static std::shared_ptr<BundleArchive> FromFile(const std::string& path, std::string* error);

    // Entry names in the order they are stored.
    std::vector<std::string> names() const;
    size_t count() const { return entries_.size(); }
    bool has(std::string_view name) const;
    // The entry's kind, or nothing when the name is not in the bundle.
    std::optional<std::string> kind(std::string_view name) const;
    // A copy of the entry's bytes, or nothing when the name is not in the bundle.
    std::optional<std::vector<uint8_t>> read(std::string_view name) const;
    // The entry's bytes as text, or nothing when the name is not in the bundle.
    std::optional<std::string> readText(std::string_view name) const;

    // The name of the bundle that holds the object template `templateName`:
    // the UTF-8 bytes URL-escaped (space to "+", reserved and non-printable
    // bytes to "%xx" in lower-case hex) and then every "%" removed.
    // "a/b" -> "a2fb", "车1" -> "e8bda61".
    static std::string TemplateBundleName(std::string_view templateName);

    // CRC-32 (IEEE, as used by zip and PNG) of `size` bytes.
    static uint32_t Checksum(const uint8_t* data, size_t size);
    // A usable entry name: 1..kMaxNameBytes bytes of valid UTF-8 with no control characters.
    static bool IsValidName(std::string_view name);
    // A usable kind: 1..kMaxKindBytes bytes of lower-case letters, digits, '-' or '_'.
    static bool IsValidKind(std::string_view kind);

private:
    // Where an entry's bytes lie in the file.
    struct Entry {
        std::string name;
        std::string kind;
        uint64_t offset = 0;  // bytes from the start of the file
        uint64_t size = 0;    // bytes
    };

    BundleArchive() = default;
    const Entry* find(std::string_view name) const;

    std::vector<uint8_t> bytes_;
    std::vector<Entry> entries_;
    std::map<std::string, size_t, std::less<>> byName_;
};

}  // namespace dw
