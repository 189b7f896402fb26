#pragma once
// The gem feature's class-wide state in one record, forgotten when the engine
// resets (GameWiring). The components keep their own names for it:
// GemsAnimation::gemCount and GemsAnimation::isStartGemAni.
namespace dw {

struct GemsState {
    int gemCount = 0;            // gems held in the digger's holder
    bool pouring = false;        // the held gems are being thrown into the truck

    static GemsState& Get();
    static void Reset();
};

}  // namespace dw
