/*
 * Keeps stretched and mirrored copies of texture parts, so a picture drawn at the same size frame
 * after frame is filtered once. Get finds a copy by its key or builds one, stamping it with the
 * current frame; EndFrame moves the frame on, drops copies left unused too long, then trims to the
 * byte budget. The cache owns the surfaces: pointers from Get hold only until EndFrame, Forget or
 * Clear frees their entry. Keys hold a texture's address, not its contents, so Forget has to run
 * before that address is reused.
 */
#include "engine/render/detail/ScaledPictures.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

namespace dw {
namespace {

struct Key {
    const Texture* texture;
    int sx, sy, sw, sh;
    int w, h;
    bool flipX, flipY;
    bool operator==(const Key&) const = default;
};

struct KeyHash {
    size_t operator()(const Key& k) const {
        size_t h = std::hash<const void*>()(k.texture);
        // The two flips pack into one value from 0 to 3: flipY alone gives 2, both give 3.
        for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h, int(k.flipX) | int(k.flipY) << 1})
            h = h * 1000003u ^ std::hash<int>()(v);
        return h;
    }
};

struct Entry {
    SDL_Surface* pixels = nullptr;
    std::shared_ptr<std::vector<RowSpan>> rows;
    size_t bytes = 0;
    uint32_t lastUsed = 0;
    bool opaque = false;
};

struct State {
    std::unordered_map<Key, Entry, KeyHash> entries;
    size_t bytes = 0;
    uint32_t frame = 0;
};
// Never destroyed: textures freed during static destruction still call Forget.
State& S() {
    static auto* s = new State();
    return *s;
}

// Leaves the entry in the map with a dangling surface pointer, so the caller must erase it
// straight away.
void Free(Entry& e) {
    SDL_FreeSurface(e.pixels);
    S().bytes -= e.bytes;
}

void Mirror(SDL_Surface* s, bool flipX, bool flipY) {
    auto* px = static_cast<uint8_t*>(s->pixels);
    if (flipX)
        for (int y = 0; y < s->h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(px + size_t(y) * size_t(s->pitch));
            std::reverse(row, row + s->w);
        }
    if (flipY) {
        std::vector<uint8_t> tmp(size_t(s->w) * 4);
        // The indices meet in the middle: with 5 rows, 0 swaps with 4 and 1 with 3, while row 2
        // stays put.
        for (int a = 0, b = s->h - 1; a < b; ++a, --b) {
            uint8_t* ra = px + size_t(a) * size_t(s->pitch);
            uint8_t* rb = px + size_t(b) * size_t(s->pitch);
            std::copy_n(ra, tmp.size(), tmp.data());
            std::copy_n(rb, tmp.size(), ra);
            std::copy_n(tmp.data(), tmp.size(), rb);
        }
    }
}

// Reads the spans instead of the pixels: a picture is opaque when each row's solid run covers its
// full width.
bool Opaque(const SDL_Surface* s, const std::vector<RowSpan>& rows) {
    for (int y = 0; y < s->h; ++y)
        if (rows[size_t(y)].solidLeft != 0 || rows[size_t(y)].solidRight != s->w) return false;
    return true;
}

}  // namespace

ScaledPictures::Copy ScaledPictures::Get(const Texture& texture, const SDL_Rect& src, int w, int h, bool flipX, bool flipY) {
    State& s = S();
    const Key key{&texture, src.x, src.y, src.w, src.h, w, h, flipX, flipY};
    if (auto it = s.entries.find(key); it != s.entries.end()) {
        it->second.lastUsed = s.frame;
        return {it->second.pixels, it->second.opaque, it->second.rows->data()};
    }
    SDL_Surface* from = texture.surface();
    // Failures aren't cached: the caller gets an empty Copy, and the next call with the same key
    // tries again.
    if (!from || w <= 0 || h <= 0 || src.w <= 0 || src.h <= 0) return {};
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, from->format->format);
    if (!scaled) return {};
    SDL_Rect part = src;
    // The filter SDL's software renderer uses when it stretches at draw time, so the picture looks the same.
    if (SDL_SoftStretchLinear(from, &part, scaled, nullptr) != 0) {
        SDL_FreeSurface(scaled);
        return {};
    }
    Mirror(scaled, flipX, flipY);
    Entry e;
    e.rows = std::make_shared<std::vector<RowSpan>>(size_t(h));
    // Measured after mirroring, because the spans index columns of the finished picture.
    FindRowSpans(scaled, e.rows->data());
    e.opaque = Opaque(scaled, *e.rows);
    e.pixels = scaled;
    // A 100 x 50 copy counts 20000 bytes of pixels plus 50 row spans.
    e.bytes = size_t(w) * size_t(h) * 4 + size_t(h) * sizeof(RowSpan);
    e.lastUsed = s.frame;
    s.bytes += e.bytes;
    // The map's copy of e shares the same rows vector, so the pointer returned below stays valid
    // after e is gone.
    s.entries.emplace(key, e);
    return {e.pixels, e.opaque, e.rows->data()};
}

void ScaledPictures::EndFrame() {
    State& s = S();
    ++s.frame;
    if (s.entries.empty()) return;
    for (auto it = s.entries.begin(); it != s.entries.end();) {
        // The counter has already moved on, so a copy used in the frame just ended has an age of
        // 1. Unsigned subtraction keeps the age right when the counter wraps.
        if (s.frame - it->second.lastUsed > kKeepFrames) {
            Free(it->second);
            it = s.entries.erase(it);
        } else {
            ++it;
        }
    }
    if (s.bytes <= kBudgetBytes) return;
    // Over the budget: the copies drawn longest ago go first.
    std::vector<std::pair<uint32_t, Key>> byAge;
    for (const auto& [k, e] : s.entries) byAge.emplace_back(e.lastUsed, k);
    std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Stops as soon as the total fits. Each key was listed from the map just above and is erased
    // once, so the lookup finds it.
    for (const auto& [used, k] : byAge) {
        if (s.bytes <= kBudgetBytes) break;
        auto it = s.entries.find(k);
        Free(it->second);
        s.entries.erase(it);
    }
}

void ScaledPictures::Forget(const Texture* texture) {
    State& s = S();
    if (s.entries.empty()) return;
    for (auto it = s.entries.begin(); it != s.entries.end();) {
        if (it->first.texture == texture) {
            Free(it->second);
            it = s.entries.erase(it);
        } else {
            ++it;
        }
    }
}

void ScaledPictures::Clear() {
    State& s = S();
    for (auto& [k, e] : s.entries) Free(e);
    s.entries.clear();
    s.bytes = 0;
}

size_t ScaledPictures::bytes() { return S().bytes; }
size_t ScaledPictures::count() { return S().entries.size(); }

}  // namespace dw
