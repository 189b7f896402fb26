#pragma once
// The screenshots asked for on the command line (--screenshot SECONDS:FILE):
// each is taken once, on the first frame whose unscaled time has reached its
// seconds, and saved as PNG.
#include <string>
#include <utility>
#include <vector>

struct SDL_Surface;

namespace dw {

class Screenshots {
public:
    // Engine start: the list from the options, (unscaled seconds, PNG file).
    static void Load(const std::vector<std::pair<float, std::string>>& shots);
    // Whether one or more are due at `unscaledSeconds`.
    static bool AnyDue(float unscaledSeconds);
    // Saves `surface` for every screenshot due at `unscaledSeconds` and marks them taken.
    static void SaveDue(float unscaledSeconds, SDL_Surface* surface);
    static bool Save(SDL_Surface* surface, const std::string& file);
    static void Reset();
};

}  // namespace dw
