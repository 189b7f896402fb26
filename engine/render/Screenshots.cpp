/*
 * Saves frames as PNG files at requested times. Load replaces the list of shots, AnyDue tells
 * whether one is waiting, and SaveDue writes the waiting ones from the surface it is given. Save
 * does the work for a single file: it encodes into memory through a small SDL stream, then writes
 * the bytes out.
 */
#include "engine/render/detail/Screenshots.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"

namespace dw {
namespace {
struct Shot {
    float at;
    std::string file;
    bool taken = false;
};
std::vector<Shot>& Shots() {
    static std::vector<Shot> shots;
    return shots;
}
// Slack as the engine's own clock comparisons use, so a shot asked for at 2 s lands on the frame at 2 s.
constexpr float kSlack = 1e-6f;
}  // namespace

void Screenshots::Load(const std::vector<std::pair<float, std::string>>& shots) {
    Shots().clear();
    for (const auto& [at, file] : shots) Shots().push_back({at, file});
}

bool Screenshots::AnyDue(float unscaledSeconds) {
    // Times already passed count too: if a frame comes at 2.0 s, untaken shots for 1.0 and 1.5 are
    // both due.
    for (const Shot& s : Shots())
        if (!s.taken && unscaledSeconds + kSlack >= s.at) return true;
    return false;
}

void Screenshots::SaveDue(float unscaledSeconds, SDL_Surface* surface) {
    for (Shot& s : Shots())
        if (!s.taken && unscaledSeconds + kSlack >= s.at) {
            // Marked before saving, so a shot that fails isn't tried again on each later frame.
            s.taken = true;
            Save(surface, s.file);
        }
}

bool Screenshots::Save(SDL_Surface* surface, const std::string& file) {
    if (!surface) return false;
    const std::filesystem::path path = std::filesystem::path(file);
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // Encoded in memory, then written like any file, so a full disk is an error and not a
    // 0-byte picture reported as saved.
    std::vector<uint8_t> png;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return false;
    rw->hidden.unknown.data1 = &png;
    rw->size = [](SDL_RWops* ops) -> Sint64 { return Sint64(static_cast<std::vector<uint8_t>*>(ops->hidden.unknown.data1)->size()); };
    // The stream only appends, so its position is the end whatever was asked for.
    rw->seek = [](SDL_RWops* ops, Sint64, int) -> Sint64 { return Sint64(static_cast<std::vector<uint8_t>*>(ops->hidden.unknown.data1)->size()); };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ops, const void* data, size_t size, size_t count) -> size_t {
        auto* out = static_cast<std::vector<uint8_t>*>(ops->hidden.unknown.data1);
        const auto* bytes = static_cast<const uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size * count);
        // SDL expects the number of items, not bytes: size 4 and count 10 append 40 bytes and
        // return 10.
        return count;
    };
    rw->close = [](SDL_RWops* ops) -> int {
        SDL_FreeRW(ops);
        return 0;
    };
    // The 1 makes SDL_image close the stream, which frees rw through the close handler, so rw must
    // not be used afterwards.
    const bool encoded = IMG_SavePNG_RW(surface, rw, 1) == 0;
    if (!encoded || png.empty() || !Files::WriteAllBytes(file, png)) {
        Log::Error("screenshot: cannot write " + file + (encoded ? std::string() : std::string(": ") + IMG_GetError()));
        Platform::ReportOutputFailure();
        return false;
    }
    Log::Info("screenshot: saved " + file);
    return true;
}

void Screenshots::Reset() { Shots().clear(); }

}  // namespace dw
