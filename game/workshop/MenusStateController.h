#pragma once
// On every menu part: the part's state (resting, lifted, dragged, flying
// home, being mounted) and the drawing order that goes with it, so a held
// part draws over everything and a part at home sits in its menu. A part at
// home bobs gently while nobody touches the screen, one after another along
// its menu, so a child sees what can be taken.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/Math.h"
#include "engine/ui/UIEventHandler.h"
#include "game/workshop/MenuState.h"

namespace dw {

class MenusStateController : public Component, public UIEventHandler {
public:
    MenuState toolState = MenuState::NormalState;
    // Local position and scale at start (the part's home in its menu).
    Vector3 _StartPos;
    Vector3 _StartScale{1, 1, 1};
    // Local units between the current local position and _StartPos, this frame.
    float distanceFromStart = 0;
    Ref<GameObject> menuObject;

    void Start() override;
    void Update() override;
    void OnDragStart() override;

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, toolState);
        DW_METHODS(s, OnDragStart);
    }

private:
    static constexpr float kBobBeat = 1.4f;    // seconds per bob
    static constexpr float kBobGrowth = 0.08f; // how much bigger a part grows at the top of a bob
    static constexpr float kBobDelay = 1.5f;   // seconds without a touch before parts bob again

    void UpdateMenuState();
    void Bob();
    void SetOrder(GameObject* go, int order) const;
    bool bobbing_ = false;
    float idle_ = 0;
    // Own order, then the one- or two-child rule: children (0, 1) and the first grandchild under child 1.
    void ApplyOrders(int own, int onlyChild, int first, int second, bool secondChildNeedsSingle) const;
};

}  // namespace dw
