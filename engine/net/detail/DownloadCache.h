#pragma once
// The in-memory download cache behind WebRequest::GetCached: the bytes of
// successful responses keyed by address and version, oldest dropped first
// when the total passes a byte budget. Cleared after every scene load.
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <vector>

namespace dw {

class DownloadCache {
public:
    struct Entry {
        std::string url;
        uint32_t version = 0;
        long responseCode = 0;
        std::vector<uint8_t> bytes;
    };

    static DownloadCache& Instance();

    // The stored response for exactly this address and version, if any.
    const Entry* Find(const std::string& url, uint32_t version) const;
    // Replaces any entry for the address (of any version); keeps the total under budgetBytes.
    void Store(Entry entry, size_t budgetBytes);
    void Clear();
    size_t TotalBytes() const { return totalBytes_; }

private:
    std::list<Entry> entries_;  // oldest first
    size_t totalBytes_ = 0;
};

}  // namespace dw
