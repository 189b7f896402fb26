/*
 * Finds a prop index by a plain scan; the list stays short because InitGem::Draw adds an index
 * only once.
 */
#include "game/gems/SaveRandomInitGem.h"

#include <algorithm>

namespace dw {

bool SaveRandomInitGem::Contains(int pick) const {
    return std::find(randomValue.begin(), randomValue.end(), pick) != randomValue.end();
}

}  // namespace dw
