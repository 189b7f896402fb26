#pragma once
// A background layer that moves slower than the camera (hills far away) and
// repeats its pieces (the children, each `tileWidth` wide, side by side) so
// that they always cover the view, however far the camera goes.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"

namespace dw {

class ParallaxLayer : public Component {
public:
    ParallaxLayer() { callbacks_ = kLateUpdate; }

    // How much of the camera's movement the layer follows: 0 stays in the world, 1 stays on the screen.
    float followX = 0.5f;
    float followY = 0.8f;
    float tileWidth = 20;  // world units between two pieces

    void Start() override;
    void LateUpdate() override;

    template <class S> static void Reflect(S& s) {
        s.Field("followX", &ParallaxLayer::followX);
        s.Field("followY", &ParallaxLayer::followY);
        s.Field("tileWidth", &ParallaxLayer::tileWidth);
    }

private:
    Vector3 origin_;        // the layer's position in the scene file
    Vector3 cameraStart_;   // where the camera was then
    bool started_ = false;
};

}  // namespace dw
