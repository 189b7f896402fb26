#pragma once
// Seedable random numbers (--seed N). The same seed gives the same sequence
// on every machine: we do our own conversions from the raw generator.
#include <cstdint>

namespace dw {

class Random {
public:
    static void InitState(uint32_t seed);
    static int Range(int minInclusive, int maxExclusive);      // min when the range is empty
    static float Range(float minInclusive, float maxInclusive);
    static float value();                                      // [0, 1)
};

}  // namespace dw
