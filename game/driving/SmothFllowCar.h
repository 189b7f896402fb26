#pragma once
// Keeps its camera (or camera rig) on the digger's body, 2 units ahead and
// above it, between two x limits; the level end switches it off to glide the
// camera to the truck itself.
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"

namespace dw {

class DiggerMove;

class SmothFllowCar : public Component {
public:
    SmothFllowCar() { callbacks_ = kLateUpdate; }

    Ref<DiggerMove> digger;  // of the scene object "Car", found at start (or once it exists)
    float leftPos = 0, rightPos = 0;  // world x limits of the camera
    float cameraZ = -10;
    bool isOpenControllerCamera = true;

    void Start() override;
    void LateUpdate() override;

    template <class S> static void Reflect(S& s) {
        s.Field("leftPos", &SmothFllowCar::leftPos);
        s.Field("rightPos", &SmothFllowCar::rightPos);
        s.Field("cameraZ", &SmothFllowCar::cameraZ);
        s.Field("isOpenControllerCamera", &SmothFllowCar::isOpenControllerCamera);
    }
};

}  // namespace dw
