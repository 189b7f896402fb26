#pragma once
// The size of the screen the game draws to, in pixels: the window's drawable
// size, or the --size the engine was started with when there is no window.
namespace dw {

class Screen {
public:
    static int width();   // pixels
    static int height();  // pixels
    // Dots per inch of the display; 96 when unknown (headless, offscreen).
    static float dpi();
};

}  // namespace dw
