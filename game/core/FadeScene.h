#pragma once
// The full-screen fade that covers scene switches. One persistent object
// "Fade Scene"; its alpha moves by 3 per second of game time in each
// immediate-mode pass, so a fade takes a third of a second. It fades through
// the scenes' own colours rather than a flat white: covering takes the
// colour of the scene going away (its main camera's background), uncovering
// blends from that colour to the colour of the scene coming in.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace dw {

class Texture;

class FadeScene : public Component {
public:
    FadeScene() { callbacks_ = kOnGUI; }

    std::shared_ptr<Texture> texture;
    Color color{1, 1, 1, 0};  // the overlay now; its alpha, 0..1, is the fade level
    float direction = 0;      // +1 covering, -1 uncovering
    Color coverColor{1, 1, 1, 1};   // what the screen shows fully covered
    Color revealColor{1, 1, 1, 1};  // where the colour ends as the uncover finishes

    // The colour a fade takes from the active scene: its main camera's
    // background, or cream when no camera clears the screen.
    static Color SceneColor();

    static void FadeOut();
    static void FadeIn();
    static FadeScene* Instance();  // nullptr before the first fade
    float alpha() const { return color.a; }

    void OnGUI() override;

private:
    static FadeScene* GetOrCreate();
    void Begin(float startAlpha, float dir, Color cover, Color reveal);
};

}  // namespace dw
