#pragma once
// Which of the two promotion documents an operation is about: the promotion
// view's "AdConfig.json" (AD) or the top panel's "AdTopConfig.json" (AIAD).
// It also picks the cache folder and the missing-picture list.
#include "engine/core/FieldCodec.h"

namespace dw {

enum class AdKind { AD = 0, AIAD = 1 };

}  // namespace dw

DW_ENUM_NAMES(dw::AdKind, "AD", "AIAD")
