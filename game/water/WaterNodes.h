#pragma once
// The numbers behind a water surface: a row of nodes on springs, one every
// width / m_EdgeCount, with the bottom under each, the strip mesh drawn over
// them and the "Trigger" strips that feel bodies going in and out. Water is
// this plus the scene object; the authoring tool builds the same numbers into
// scene files (tools/buildwater).
//
// Units: local units of the water object; velocities are units per physics
// step (the springs integrate once a step, not per second).
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"

namespace dw {

enum class WaterShape { Rectangle = 0, Ellipse = 1 };

struct WaterStrip {
    Vector3 localPosition;  // centre of the strip
    Vector3 localScale;     // width / m_EdgeCount across, 1 high
};

struct WaterNodes {
    // Nodes, nodeCount = m_EdgeCount + 1 of each.
    std::vector<float> m_NodeXs;         // x of each node
    std::vector<float> m_NodeYs;         // surface height of each node
    std::vector<float> m_Velocities;
    std::vector<float> m_Accelerations;
    std::vector<float> m_Bottoms;        // bottom height under each node
    std::vector<Vector3> m_Vectors;      // mesh vertices, 2 per node: bottom, surface
    float m_Top = 0;                     // rest height of the surface
    WaterShape m_Shape = WaterShape::Rectangle;
    int m_EdgeCount = 0;
    float m_Tension = 0.02f;
    float m_Damping = 0.04f;
    float m_Spread = 0.05f;
    int m_IdleWaveNum = 0;
    float m_IdleWaveForce = 0;
    float m_IdleWavesSpeed = 0;          // nodes per second an idle wave runs

    int nodeCount = 0;
    float wavePos = 0;
    int lastWaveIndex = -1;
    std::vector<float> idleForces;

    // Sizes the per-step arrays for m_EdgeCount; false when the node arrays do not hold nodeCount values each.
    bool InitNodes();
    // Nodes, bottoms and mesh vertices from a box (offset o, size s), then one step of `stepSeconds`.
    void Build(Vector2 boxOffset, Vector2 boxSize, float stepSeconds);
    // Where the "Trigger" strips go for the box Build was given.
    std::vector<WaterStrip> Strips() const;
    // Texture coordinates and triangles of the strip mesh: u across the water, v 0 at the bottom, 1 at the surface.
    std::vector<Vector2> MeshUVs() const;
    std::vector<int> MeshTriangles() const;

    // One physics step: idle waves, springs, spreading, mesh vertices, eased ends.
    void Step(float stepSeconds);
    void IdleWaves(float stepSeconds);
    void Springs();
    void Spread();
    void UpdateMesh();
    void TaperEdges();

    // The node nearest to local x, or -1 outside the first and last node.
    int NodeAt(float x) const;

private:
    float left_ = 0, width_ = 0;
    std::vector<float> leftDelta_, rightDelta_;
};

}  // namespace dw

DW_ENUM_NAMES(dw::WaterShape, "Rectangle", "Ellipse")
