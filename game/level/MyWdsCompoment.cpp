/*
 * Tests and logs single bits of the layer value: a value of 5 has bits 0 and 2, so Layer1 and
 * Layer3 log True.
 */
#include "game/level/MyWdsCompoment.h"

#include <string>

#include "game/core/App.h"

namespace dw {


bool MyWdsCompoment::HasLayer(int n) const {
    if (n < 0 || n >= 31) return false;
    return (static_cast<unsigned>(layer) >> unsigned(n)) & 1u;
}

void MyWdsCompoment::LogLayers() {
    for (int n = 0; n < 7; ++n) App::Log("Layer" + std::to_string(n + 1) + " " + (HasLayer(n) ? "True" : "False"));
}

}  // namespace dw
