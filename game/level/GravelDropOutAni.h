#pragma once
// One piece of a gravel bridge: rock bits on a bar the wheels drive on. The
// first time the right wheel rolls on, the piece sinks a little under it;
// when the left wheel rolls off it while the digger drives right, the bar
// gives way and the rocks fall out behind the digger.
//
// Children: the rock bits first (each with a Rigidbody2D, kinematic until
// they fall), the bar last (with the BoxCollider2D the wheels drive on).
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace dw {

class BoxCollider2D;

class GravelDropOutAni : public Component {
public:
    GravelDropOutAni() { callbacks_ = kUpdate; }

    Ref<GameObject> carObject;
    bool sinkPending = false;
    bool dropPending = false;
    int rightWheelEntries = 0;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;

    // The bar's collider (on the last child); nullptr when the piece has no children.
    BoxCollider2D* barCollider() const;
    // Turns every rock bit (all children but the last) loose: no constraints, dynamic.
    void LooseRocks();

    template <class S> static void Reflect(S&) {}

private:
    void Sink();
    Routine DropRoutine();
};

}  // namespace dw
