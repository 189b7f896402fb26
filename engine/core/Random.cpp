/*
 * Draws its numbers from one shared Mersenne Twister, so each draw moves the same sequence on for
 * all callers and InitState restarts it for everyone.
 */
#include "engine/core/Random.h"

#include <random>

namespace dw {
namespace {
std::mt19937& Gen() {
    static std::mt19937 gen(12345u);
    return gen;
}
}  // namespace

void Random::InitState(uint32_t seed) { Gen().seed(seed); }

float Random::value() {
    // 24 bits give every float in [0, 1) an equal chance.
    return float(Gen()() >> 8) * (1.0f / 16777216.0f);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits because the distance between two ints can exceed the int range.
    const uint64_t span = uint64_t(int64_t(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    const uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
    // With a span of 10, limit is 4294967290, so the top six raw values are drawn again.
    uint64_t r;
    do r = Gen()();
    while (r >= limit);
    return int(int64_t(minInclusive) + int64_t(r % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float t = float(Gen()()) * (1.0f / 4294967295.0f);  // [0, 1] inclusive
    return minInclusive + (maxInclusive - minInclusive) * t;
}

}  // namespace dw
