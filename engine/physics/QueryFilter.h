#pragma once
// Internal: what every Physics2D query shares — which colliders a query may
// report (alive, trigger rule, layer mask) and the order it reports them in.
#include <vector>

namespace dw {
class Collider2D;
}

namespace dw::detail {

// A live collider whose object's layer is in the mask (layers outside 0..31
// pass any mask); triggers only when `hitTriggers`.
bool QueryPasses(const Collider2D* collider, int layerMask, bool hitTriggers);
// Lowest world z first; colliders at the same z keep the order found.
void SortLowestZFirst(std::vector<Collider2D*>& colliders);

}  // namespace dw::detail
