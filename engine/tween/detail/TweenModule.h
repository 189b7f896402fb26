#pragma once
// Internal: the value-tweening module's entries in the engine's wiring table.
namespace dw {

struct TweenModule {
    static void Update();  // Tweens: first, before the UI tweeners
    static void Reset();
};

}  // namespace dw
