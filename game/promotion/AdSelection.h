#pragma once
// The small list moves the promotion views pick apps with, on the game's
// seeded random numbers (so a run with --seed N picks the same apps).
#include <algorithm>
#include <vector>

#include "engine/core/Random.h"

namespace dw {

struct AdSelection {
    // Removes elements at random indices until at most `count` are left.
    static void TrimAtRandom(std::vector<int>& ids, int count) {
        while (!ids.empty() && int(ids.size()) > std::max(count, 0)) ids.erase(ids.begin() + Random::Range(0, int(ids.size())));
    }
    // `times` times, moves the element at a random index to the front.
    static void MoveRandomToFront(std::vector<int>& ids, int times) {
        if (ids.empty()) return;
        for (int i = 0; i < times; ++i) {
            const int at = Random::Range(0, int(ids.size()));
            std::rotate(ids.begin(), ids.begin() + at, ids.begin() + at + 1);
        }
    }
    static void Remove(std::vector<int>& ids, int id) { std::erase(ids, id); }
};

}  // namespace dw
