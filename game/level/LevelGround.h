#pragma once
// Long hilly ground from a few points. When the scene loads it draws a smooth
// curve through `points` (left to right, local units; no overshoot, so a flat
// run between two equal points stays flat), makes it the EdgeCollider2D the
// wheels roll on, and builds the picture: a textured surface band along the
// curve (grass or rock lip and the first of the earth) and a deep fill below
// it, in chunks so that the cameras skip what is off screen.
//
//   { "type": "LevelGround", "points": [[-20, 0], [15, 0], [30, 3], [45, 0]],
//     "bottom": -30, "surfaceTexture": "Textures/levels/terrain/green_surface",
//     "fillTop": "#7A5230", "fillBottom": "#4A2E1A" }
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"

namespace dw {

class Texture;

class LevelGround : public Component {
public:
    LevelGround() { callbacks_ = 0; }

    std::vector<Vector2> points;   // local units, x rising
    float sampleStep = 0.5f;       // world units between the curve's samples
    float bottom = -30;            // local y the fill reaches down to
    float friction = 1;            // of the ground the wheels roll on
    std::shared_ptr<Texture> surfaceTexture;  // tiles along x; its top row is the lip above the line
    float surfaceDepth = 1.6f;     // world units the band reaches below the line
    float surfaceLift = 0.3f;      // world units it rises above it (grass blades, rock lip)
    float tileLength = 4;          // world units of one repeat of the band picture
    Color fillTop{0.48f, 0.32f, 0.19f, 1};
    Color fillBottom{0.29f, 0.18f, 0.10f, 1};
    float chunkLength = 12;        // world units per drawn piece
    std::string sortingLayerName = "Ground";
    int sortingOrder = 0;

    void Awake() override;

    // The ground's world height at a world x (the ends extend flat); false with none built.
    bool HeightAt(float worldX, float* worldY) const;
    // The sampled curve in local units, as the collider has it.
    const std::vector<Vector2>& curve() const { return curve_; }
    // The points a smooth curve through `controls` passes, every `step` in x (monotone between points).
    static std::vector<Vector2> Smooth(const std::vector<Vector2>& controls, float step);

    template <class S> static void Reflect(S& s) {
        s.Field("points", &LevelGround::points);
        s.Field("sampleStep", &LevelGround::sampleStep);
        s.Field("bottom", &LevelGround::bottom);
        s.Field("friction", &LevelGround::friction);
        s.Field("surfaceTexture", &LevelGround::surfaceTexture);
        s.Field("surfaceDepth", &LevelGround::surfaceDepth);
        s.Field("surfaceLift", &LevelGround::surfaceLift);
        s.Field("tileLength", &LevelGround::tileLength);
        s.Field("fillTop", &LevelGround::fillTop);
        s.Field("fillBottom", &LevelGround::fillBottom);
        s.Field("chunkLength", &LevelGround::chunkLength);
        s.Field("sortingLayerName", &LevelGround::sortingLayerName);
        s.Field("sortingOrder", &LevelGround::sortingOrder);
    }

private:
    void BuildCollider();
    void BuildPicture();
    void BuildChunk(size_t first, size_t last, int index);

    std::vector<Vector2> curve_;
};

}  // namespace dw
