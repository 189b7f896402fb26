#pragma once
// Where one menu part is in its life: resting in the menu, lifted by a
// press, dragged, flying back home, or being mounted on the digger.
#include "engine/core/Reflect.h"

namespace dw {

enum class MenuState { NormalState = 0, NormalAniState = 1, DragState = 2, DragEndState = 3, InstallState = 4 };

}  // namespace dw

DW_ENUM_NAMES(dw::MenuState, "NormalState", "NormalAniState", "DragState", "DragEndState", "InstallState")
