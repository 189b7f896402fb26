/*
 * Opens a packed bundle held in memory and answers lookups by entry name. FromBytes does the
 * checking up front, in an order that matters: sizes first, then the checksum, then the index,
 * each step relying on the bounds proved by the one before. It keeps the whole file in bytes_,
 * with entries_ holding absolute offsets into it and byName_ mapping names to positions in
 * entries_. The read methods therefore index straight into bytes_ without further bounds tests.
 * The name and kind rules are public so that the writer can apply the same ones.
 */
#include "engine/core/BundleArchive.h"

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace dw {
namespace {

// Entry i is the CRC of the single byte i, worked out bit by bit from the low end. For i = 128,
// seven shifts bring c down to 1 and the eighth step leaves 0xEDB88320.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr auto kCrcTable = MakeCrcTable();

// Reads little-endian integers and byte runs without ever stepping past the end.
class Cursor {
public:
    Cursor(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    size_t left() const { return size_ - pos_; }
    bool u32(uint32_t& v) {
        uint64_t w;
        if (!bytes(4, w)) return false;
        v = uint32_t(w);
        return true;
    }
    bool u64(uint64_t& v) { return bytes(8, v); }
    bool text(size_t n, std::string& out) {
        if (n > left()) return false;
        out.assign(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n;
        return true;
    }

private:
    bool bytes(size_t n, uint64_t& v) {
        // Comparing with what is left, rather than adding n to pos_, cannot wrap for a huge n. On
        // failure neither the position nor v changes.
        if (n > left()) return false;
        v = 0;
        // The lowest byte comes first whatever the host's byte order: 01 02 00 00 reads as 513.
        for (size_t i = 0; i < n; ++i) v |= uint64_t(data_[pos_ + i]) << (8 * i);
        pos_ += n;
        return true;
    }
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// Lets callers write one return for both modes: the reason goes to *error when given, otherwise to
// the log.
std::shared_ptr<BundleArchive> Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    else Log::Error("bundle refused: " + why);
    return nullptr;
}

}  // namespace

uint32_t BundleArchive::Checksum(const uint8_t* data, size_t size) {
    uint32_t c = 0xFFFFFFFFu;
    // One table step per byte: the low byte of c picks the entry and the rest shifts down. An
    // empty input gives 0.
    for (size_t i = 0; i < size; ++i) c = kCrcTable[(c ^ data[i]) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

bool BundleArchive::IsValidName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameBytes) return false;
    size_t i = 0;
    while (i < name.size()) {
        const auto b = uint8_t(name[i]);
        if (b < 0x80) {
            if (b < 0x20 || b == 0x7F) return false;
            ++i;
            continue;
        }
        size_t len;
        uint32_t cp;
        // The lead byte sets the sequence length and supplies the top bits; each following byte
        // adds six more. For "车", E8 BD A6, cp goes 8, 0x23D, 0x8F66.
        if ((b & 0xE0) == 0xC0) { len = 2; cp = b & 0x1Fu; }
        else if ((b & 0xF0) == 0xE0) { len = 3; cp = b & 0x0Fu; }
        else if ((b & 0xF8) == 0xF0) { len = 4; cp = b & 0x07u; }
        else return false;
        if (i + len > name.size()) return false;
        for (size_t k = 1; k < len; ++k) {
            const auto c = uint8_t(name[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3Fu);
        }
        static constexpr uint32_t kMinForLength[5] = {0, 0, 0x80, 0x800, 0x10000};
        // Refuses overlong forms, values past the Unicode range and surrogates. C0 AF decodes to
        // 0x2F, below the two-byte minimum of 0x80, so a slash cannot be spelled a second way.
        if (cp < kMinForLength[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

bool BundleArchive::IsValidKind(std::string_view kind) {
    if (kind.empty() || kind.size() > kMaxKindBytes) return false;
    for (char c : kind)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_')) return false;
    return true;
}

std::shared_ptr<BundleArchive> BundleArchive::FromBytes(std::vector<uint8_t> bytes, std::string* error) {
    if (bytes.empty()) return Fail(error, "empty file");
    if (bytes.size() < kHeaderSize + kChecksumSize)
        return Fail(error, "truncated: " + std::to_string(bytes.size()) + " bytes is shorter than a bundle header");
    if (std::memcmp(bytes.data(), kMagic, 8) != 0) return Fail(error, "not a bundle (bad magic)");

    Cursor header(bytes.data() + 8, kHeaderSize - 8);
    uint32_t version = 0, count = 0;
    uint64_t fileSize = 0, indexSize = 0;
    // These reads cannot fail, since the size test above guarantees a full header.
    header.u32(version);
    header.u32(count);
    header.u64(fileSize);
    header.u64(indexSize);
    // Tested before the sizes and checksum, so a bundle of another version is reported as such and
    // not as damaged.
    if (version != kVersion) return Fail(error, "unsupported bundle version " + std::to_string(version));
    if (fileSize > bytes.size())
        return Fail(error, "truncated: header says " + std::to_string(fileSize) + " bytes, got " +
                               std::to_string(bytes.size()));
    if (fileSize < bytes.size())
        return Fail(error, "bad size: header says " + std::to_string(fileSize) + " bytes, got " +
                               std::to_string(bytes.size()));

    const size_t dataEnd = bytes.size() - kChecksumSize;
    uint32_t stored = 0;
    Cursor(bytes.data() + dataEnd, kChecksumSize).u32(stored);
    // Covers the header and index as well as the entry data, and runs before any index entry is
    // parsed.
    if (Checksum(bytes.data(), dataEnd) != stored) return Fail(error, "checksum mismatch (the file is damaged)");

    // The subtraction cannot go below zero after the minimum-size test, and passing it makes the
    // cast to size_t lossless.
    if (indexSize > dataEnd - kHeaderSize) return Fail(error, "bad index: it runs past the end of the file");
    const size_t dataStart = kHeaderSize + size_t(indexSize);
    // The smallest entry is 25 bytes; a count that cannot fit is a damaged header.
    if (uint64_t(count) * 25 > indexSize)
        return Fail(error, "bad index: " + std::to_string(count) + " entries cannot fit in " +
                               std::to_string(indexSize) + " bytes");

    std::shared_ptr<BundleArchive> archive(new BundleArchive());
    // Reserved after the count was held against the index size: a 100-byte index admits at most 4
    // entries, so a false count cannot ask for a huge allocation.
    archive->entries_.reserve(count);
    Cursor index(bytes.data() + kHeaderSize, size_t(indexSize));
    uint64_t previousEnd = dataStart;
    for (uint32_t i = 0; i < count; ++i) {
        const std::string where = "bad index: entry " + std::to_string(i);
        Entry e;
        uint32_t nameLen = 0, kindLen = 0;
        if (!index.u32(nameLen) || nameLen > kMaxNameBytes || !index.text(nameLen, e.name))
            return Fail(error, where + ": name runs past the index");
        if (!IsValidName(e.name)) return Fail(error, where + ": name is not valid UTF-8 text");
        if (!index.u32(kindLen) || kindLen > kMaxKindBytes || !index.text(kindLen, e.kind))
            return Fail(error, where + " (\"" + e.name + "\"): kind runs past the index");
        if (!IsValidKind(e.kind)) return Fail(error, where + " (\"" + e.name + "\"): bad kind");
        if (!index.u64(e.offset) || !index.u64(e.size))
            return Fail(error, where + " (\"" + e.name + "\"): offset runs past the index");
        // Written as a subtraction because offset + size could wrap around in 64 bits. An empty
        // entry may sit exactly at dataEnd.
        if (e.offset < dataStart || e.offset > dataEnd || e.size > dataEnd - e.offset)
            return Fail(error, "entry \"" + e.name + "\": bytes " + std::to_string(e.offset) + "+" +
                                   std::to_string(e.size) + " are outside the data");
        // Entries follow each other in index order; overlaps only come from damage.
        if (e.offset < previousEnd) return Fail(error, where + " (\"" + e.name + "\"): overlaps the entry before it");
        // Gaps between entries are accepted, and an empty entry may share its offset with the next
        // one.
        previousEnd = e.offset + e.size;
        // The position is taken before the push below, so it is the index this entry is about to
        // get. The map needs its own copy of the name, as e is moved afterwards.
        if (!archive->byName_.emplace(e.name, archive->entries_.size()).second)
            return Fail(error, "duplicate entry name \"" + e.name + "\"");
        archive->entries_.push_back(std::move(e));
    }
    // Leftover bytes mean the count and the index size disagree.
    if (index.left() != 0)
        return Fail(error, "bad index: " + std::to_string(index.left()) + " bytes after the last entry");
    // Moved in last, since the checks above still read from bytes. Offsets count from the file
    // start and stay valid.
    archive->bytes_ = std::move(bytes);
    return archive;
}

std::shared_ptr<BundleArchive> BundleArchive::FromFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(error, path + ": cannot be read");
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why;
    // The reason is collected locally even when error is null, so the message gets the path in
    // front before Fail returns or logs it.
    auto archive = FromBytes(std::move(bytes), &why);
    if (!archive) return Fail(error, path + ": " + why);
    return archive;
}

const BundleArchive::Entry* BundleArchive::find(std::string_view name) const {
    // The map's transparent comparison looks up a string_view without building a string.
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &entries_[it->second];
}

std::vector<std::string> BundleArchive::names() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& e : entries_) out.push_back(e.name);
    return out;
}

bool BundleArchive::has(std::string_view name) const { return find(name) != nullptr; }

std::optional<std::string> BundleArchive::kind(std::string_view name) const {
    const Entry* e = find(name);
    if (!e) return std::nullopt;
    return e->kind;
}

std::optional<std::vector<uint8_t>> BundleArchive::read(std::string_view name) const {
    const Entry* e = find(name);
    if (!e) return std::nullopt;
    // FromBytes proved offset and size to lie within bytes_, so no range test is needed here.
    const auto first = bytes_.begin() + std::ptrdiff_t(e->offset);
    return std::vector<uint8_t>(first, first + std::ptrdiff_t(e->size));
}

std::optional<std::string> BundleArchive::readText(std::string_view name) const {
    const Entry* e = find(name);
    if (!e) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(bytes_.data() + e->offset), size_t(e->size));
}

std::string BundleArchive::TemplateBundleName(std::string_view templateName) {
    static constexpr char kHex[] = "0123456789abcdef";
    static constexpr std::string_view kReserved = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    std::string out;
    // An upper bound: each input byte adds one or two characters.
    out.reserve(templateName.size() * 2);
    for (char ch : templateName) {
        const auto b = uint8_t(ch);
        if (b == ' ') {
            // A real plus is in kReserved and becomes "2b", so "a b+" gives "a+b2b".
            out += '+';
        } else if (b < 0x20 || b > 0x7E || kReserved.find(ch) != std::string_view::npos) {
            // The escape's "%" is dropped, leaving the two hex digits.
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace dw
