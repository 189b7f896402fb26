/*
 * Keeps downloaded entries in memory, oldest first, in one process-wide cache whose totalBytes_
 * must match the sum of the stored bodies.
 */
#include "engine/net/detail/DownloadCache.h"

namespace dw {

DownloadCache& DownloadCache::Instance() {
    static DownloadCache cache;
    return cache;
}

// The result points into entries_, so don't hold it across Store or Clear.
const DownloadCache::Entry* DownloadCache::Find(const std::string& url, uint32_t version) const {
    for (const auto& e : entries_)
        if (e.url == url && e.version == version) return &e;
    return nullptr;
}

void DownloadCache::Store(Entry entry, size_t budgetBytes) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->url == entry.url) {
            totalBytes_ -= it->bytes.size();
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    // Something bigger than the whole budget is served once and not kept.
    if (entry.bytes.size() > budgetBytes) return;
    // Evicts in order of storing: with budget 100 and entries of 40 and 50, adding 30 drops the
    // 40.
    while (!entries_.empty() && totalBytes_ + entry.bytes.size() > budgetBytes) {
        totalBytes_ -= entries_.front().bytes.size();
        entries_.pop_front();
    }
    totalBytes_ += entry.bytes.size();
    entries_.push_back(std::move(entry));
}

void DownloadCache::Clear() {
    entries_.clear();
    totalBytes_ = 0;
}

}  // namespace dw
