#pragma once
// The memory of one level's gem spots: which of the ten decorative props have
// already been placed, so that each prop stands at most once in the scene.
// Every InitGem of the scene shares the one SaveRandomInitGem it names.
#include <vector>

#include "engine/core/Component.h"

namespace dw {

class SaveRandomInitGem : public Component {
public:
    SaveRandomInitGem() { callbacks_ = 0; }

    // Prop indices (0..9) placed so far in this scene; empty when the scene starts.
    std::vector<int> randomValue;

    bool Contains(int pick) const;

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, randomValue);
    }
};

}  // namespace dw
