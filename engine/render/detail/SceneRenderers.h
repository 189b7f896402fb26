#pragma once
// Finds the renderers to draw and watch: enabled renderers on active objects,
// in scene order (depth-first through the active scene's roots, then those of
// the scene that survives scene changes).
#include <vector>

namespace dw {

class Renderer;

class SceneRenderers {
public:
    static void Collect(std::vector<Renderer*>& out);
};

}  // namespace dw
