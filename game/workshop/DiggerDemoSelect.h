#pragma once
// The body slot, on the workshop object "Digger_Select": recognises a body
// part dropped into its trigger, puts the matching demo body in its place,
// records the body's name and hands the demo's mount points to the other
// menus. At the end of the build it gives the demo body its centre of mass.
// Its class-wide state is Workshop().body (WorkshopState.h): isOpen is
// body.isInstall, startInstall body._StartInstall, digger_bodyPos
// body.position, otherGameObjcet body.part.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "game/workshop/WorkshopState.h"

namespace dw {

class MenusChangeTools;

class DiggerDemoSelect : public Component {
public:
    // Demo bodies for "车1".."车9", by index 0..8.
    std::vector<std::shared_ptr<Template>> diggerDemos;
    Ref<GameObject> bgCursor;
    // Mount points of the installed demo body; empty until a body is installed.
    Ref<Transform> T_LeftWheel, T_RightWheel, T_BigArm, T_SmallArm, T_Tool;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;

    // The demo body installed in the slot (null before).
    GameObject* demo() const { return demoBody.get(); }

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, diggerDemos, bgCursor, T_LeftWheel, T_RightWheel, T_BigArm, T_SmallArm, T_Tool);
    }

private:
    Routine InstallRoutine();
    void ApplyCenterOfMass();

    int bodyIndex = 0;
    Ref<GameObject> demoBody;
    Ref<Transform> centerOfMassMarker;
    Ref<MenusChangeTools> conveyor;
};

}  // namespace dw
