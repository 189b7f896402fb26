#include "engine/render/detail/Screenshots.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "engine/core/Log.h"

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
    for (const Shot& s : Shots())
        if (!s.taken && unscaledSeconds + kSlack >= s.at) return true;
    return false;
}

void Screenshots::SaveDue(float unscaledSeconds, SDL_Surface* surface) {
    for (Shot& s : Shots())
        if (!s.taken && unscaledSeconds + kSlack >= s.at) {
            s.taken = true;
            Save(surface, s.file);
        }
}

bool Screenshots::Save(SDL_Surface* surface, const std::string& file) {
    if (!surface) return false;
    const std::filesystem::path path = std::filesystem::path(file);
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (IMG_SavePNG(surface, file.c_str()) != 0) {
        Log::Error("screenshot: cannot write " + file + ": " + IMG_GetError());
        return false;
    }
    Log::Info("screenshot: saved " + file);
    return true;
}

void Screenshots::Reset() { Shots().clear(); }

}  // namespace dw
