/*
 * Collects named entries and lays them out as one bundle file. add applies BundleArchive's name
 * and kind rules and refuses duplicates, so that BundleArchive does not reject the result for
 * them. finish works from entries_ without changing it: it writes a header with blank sizes, the
 * index and the data, then fills in the sizes and appends the checksum. writeFile puts those bytes
 * on disk.
 */
#include "engine/core/BundleWriter.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/BundleArchive.h"

namespace dw {
namespace {

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

void Put64(std::vector<uint8_t>& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

void Patch64(std::vector<uint8_t>& out, size_t at, uint64_t v) {
    for (int i = 0; i < 8; ++i) out[at + size_t(i)] = uint8_t(v >> (8 * i));
}

void PutText(std::vector<uint8_t>& out, const std::string& s) {
    Put32(out, uint32_t(s.size()));
    out.insert(out.end(), s.begin(), s.end());
}

}  // namespace

bool BundleWriter::add(std::string name, std::string kind, std::vector<uint8_t> bytes, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (!BundleArchive::IsValidName(name)) return fail("entry name \"" + name + "\" is not valid UTF-8 text");
    if (!BundleArchive::IsValidKind(kind)) return fail("entry \"" + name + "\": bad kind \"" + kind + "\"");
    // A linear scan over the entries so far, so adding many gets slower with their number.
    for (const auto& e : entries_)
        if (e.name == name) return fail("duplicate entry name \"" + name + "\"");
    entries_.push_back({std::move(name), std::move(kind), std::move(bytes)});
    return true;
}

bool BundleWriter::addText(std::string name, std::string kind, std::string_view text, std::string* error) {
    return add(std::move(name), std::move(kind), std::vector<uint8_t>(text.begin(), text.end()), error);
}

std::vector<uint8_t> BundleWriter::finish() const {
    // Stops at 8 to leave out the literal's terminating zero.
    std::vector<uint8_t> out(BundleArchive::kMagic, BundleArchive::kMagic + 8);
    Put32(out, BundleArchive::kVersion);
    Put32(out, uint32_t(entries_.size()));
    const size_t fileSizeAt = out.size();
    Put64(out, 0);
    const size_t indexSizeAt = out.size();
    Put64(out, 0);

    size_t indexSize = 0;
    // Must match what the loop below writes per entry. A lone entry "a" of kind "json" takes
    // 4+1+4+4+16 = 29 bytes, so its data starts at 32+29 = 61.
    for (const auto& e : entries_) indexSize += 4 + e.name.size() + 4 + e.kind.size() + 16;
    uint64_t offset = BundleArchive::kHeaderSize + indexSize;
    for (const auto& e : entries_) {
        PutText(out, e.name);
        PutText(out, e.kind);
        Put64(out, offset);
        Put64(out, e.bytes.size());
        offset += e.bytes.size();
    }
    for (const auto& e : entries_) out.insert(out.end(), e.bytes.begin(), e.bytes.end());
    // Counts the checksum before it is appended; both patches must precede it, because it covers
    // the header too.
    Patch64(out, fileSizeAt, out.size() + BundleArchive::kChecksumSize);
    Patch64(out, indexSizeAt, indexSize);
    Put32(out, BundleArchive::Checksum(out.data(), out.size()));
    return out;
}

bool BundleWriter::writeFile(const std::string& path, std::string* error) const {
    namespace fs = std::filesystem;
    const fs::path target(path);
    std::error_code ec;
    // A failure here is not tested: it shows up as a failed open below.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // Beside the target, so the rename stays within one directory.
    const fs::path temp = target.string() + ".part";
    {
        const auto bytes = finish();
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) {
            if (error) *error = path + ": cannot be written";
            // Closed first because some platforms refuse to remove an open file.
            out.close();
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        if (error) *error = path + ": cannot be written (" + ec.message() + ")";
        // Comes after the message is built, since remove overwrites ec.
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace dw
