#pragma once
// The full-screen white fade that covers scene switches. One persistent
// object "Fade Scene"; its alpha moves by 3 per second of game time in each
// immediate-mode pass, so a fade takes a third of a second.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace dw {

class Texture;

class FadeScene : public Component {
public:
    FadeScene() { callbacks_ = kOnGUI; }

    std::shared_ptr<Texture> texture;
    Color color{1, 1, 1, 0};
    float direction = 0;  // +1 covering, -1 uncovering

    static void FadeOut();
    static void FadeIn();
    static FadeScene* Instance();  // nullptr before the first fade
    float alpha() const { return color.a; }

    void OnGUI() override;

private:
    static FadeScene* GetOrCreate();
    void Begin(float startAlpha, float dir);
};

}  // namespace dw
