#include "game/level/ParallaxLayer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace dw {


void ParallaxLayer::Start() {
    origin_ = transform()->position();
    if (const Camera* cam = Camera::main()) {
        cameraStart_ = cam->transform()->position();
        started_ = true;
    }
}

void ParallaxLayer::LateUpdate() {
    const Camera* cam = Camera::main();
    if (!cam) return;
    const Vector3 c = cam->transform()->position();
    if (!started_) {
        cameraStart_ = c;
        started_ = true;
    }
    Transform* t = transform();
    const Vector3 p{origin_.x + (c.x - cameraStart_.x) * followX, origin_.y + (c.y - cameraStart_.y) * followY, origin_.z};
    t->setPosition(p);
    const int count = t->childCount();
    if (count == 0 || !(tileWidth > 0)) return;
    // The pieces cover `count` slots centred on the view's centre (slot k spans (k -/+ 0.5) tiles, so
    // the first is the centre's position less (count - 1) / 2, rounded); piece i always takes the
    // slot k with k = i (mod count), so a piece that leaves on one side comes back on the other.
    const int first = int(std::floor((c.x - p.x) / tileWidth - float(count - 1) / 2 + 0.5f));
    for (int i = 0; i < count; ++i) {
        const int k = first + ((i - first) % count + count) % count;
        Transform* piece = t->GetChild(i);
        const Vector3 lp = piece->localPosition();
        piece->setLocalPosition({float(k) * tileWidth, lp.y, lp.z});
    }
}

}  // namespace dw
