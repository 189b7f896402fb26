#pragma once
// How a scene is loaded: at once, under the white fade, from a bundle, and/or
// through the intermediate "Loading" scene.
#include "engine/core/Reflect.h"

namespace dw {

enum class LoadMode {
    Default = 0,
    FadeAsync = 1,
    StreamAsync = 2,
    StreamFadeAsync = 3,
    LoadingFadeAsync = 4,
    LoadingStreamFadeAsync = 5,
    LoadingCacheStreamFadeAsync = 6,
    LoadingCacheStreamFadeInAsync = 7
};

const char* LoadModeName(LoadMode mode);

}  // namespace dw

DW_ENUM_NAMES(dw::LoadMode, "Default", "FadeAsync", "StreamAsync", "StreamFadeAsync", "LoadingFadeAsync",
              "LoadingStreamFadeAsync", "LoadingCacheStreamFadeAsync", "LoadingCacheStreamFadeInAsync")
