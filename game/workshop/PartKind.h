#pragma once
// The workshop's part kinds in the order the conveyor brings their menus;
// Eixt means the build is finished and the last menu leaves the belt.
#include "engine/core/Reflect.h"

namespace dw {

enum class PartKind { Body = 0, Wheels = 1, BigArm = 2, SmallArm = 3, TopTool = 4, Eixt = 5 };

}  // namespace dw

DW_ENUM_NAMES(dw::PartKind, "Body", "Wheels", "BigArm", "SmallArm", "TopTool", "Eixt")
