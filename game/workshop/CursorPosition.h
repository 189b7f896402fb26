#pragma once
// On every body demo template: the demo's mount points and the hints that
// point at the next place a part goes, shown step by step as the build goes on
// (the step is Workshop().cusorCount, WorkshopState.h; a demo starting resets it).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace dw {

class CursorPosition : public Component {
public:
    // Hints: [0] and [1] the wheel places, [2] big arm, [3] small arm, [4] tool.
    std::vector<Ref<GameObject>> cursorPos;
    Ref<Transform> T_LeftWheel, T_RightWheel, T_BigArm, T_SmallArm, T_Tool;

    void Start() override;
    void Update() override;

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, cursorPos, T_LeftWheel, T_RightWheel, T_BigArm, T_SmallArm, T_Tool);
    }

private:
    void Show(size_t hint, bool shown);
};

}  // namespace dw
