#pragma once
// The stop line at the end of a level: the digger driven here from the arrival
// line is parked for good, the gems it carries are thrown into the truck, the
// camera glides to the truck, the small dragon laughs, the truck drives off to
// cheers with the cheering figure in the middle of the screen, and the next
// scene (LevelName) is loaded.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "engine/core/Routine.h"

namespace dw {

class Camera;
class DiggerMove;
class Transform;
class TruckEvent;
class TweenAlpha;
class TweenScale;

class VioltStopPosition : public Component {
public:
    VioltStopPosition() { callbacks_ = 0; }

    float CameraMoveTargetPosX = 0;     // world x the camera glides to (the camera, or its rig, has no moved parent)
    Ref<Transform> T_PlayerCheerAniPos; // the cheering figure, inactive until the finale
    Ref<TweenAlpha> T_TweenAlpha;       // disabled; enabled to fade the figure in
    Ref<TweenScale> T_TweenScale;       // disabled; enabled to grow it
    std::string LevelName;              // the scene loaded at the end

    Ref<DiggerMove> digger;
    Ref<Camera> mainCamera;
    Ref<TruckEvent> truck;  // on "truck_body"

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, CameraMoveTargetPosX, T_PlayerCheerAniPos, T_TweenAlpha, T_TweenScale, LevelName);
    }

private:
    Routine FinaleRoutine();
    // Loads the body template of the digger configuration into MgrData::_Car for the next level.
    void CarryDigger();
    bool stopped_ = false;
};

}  // namespace dw
