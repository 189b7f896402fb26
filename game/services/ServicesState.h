#pragma once
// The services' class-wide state in one record, forgotten when the engine resets.
#include "engine/core/Object.h"

namespace dw {

class Transform;

struct ServicesState {
    Ref<Transform> audioRoot;  // "Audio Root", the parent of the managed sound sources of this scene

    static ServicesState& Get();
    static void Reset();
};

}  // namespace dw
