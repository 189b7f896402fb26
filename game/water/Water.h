#pragma once
// A pool or river: its surface is a strip mesh over a row of nodes on springs
// (WaterNodes). Bodies falling in or climbing out push the nearest node
// through the "Trigger" strips (WaterDetector); the push spreads along the
// surface, splash drops fly and a splash sound plays while the water is on
// screen. Idle waves can run along the surface on their own.
//
// The object carries a MeshFilter and MeshRenderer, the BoxCollider2D that
// outlines the water (a trigger) and the "Trigger" strips as children. The
// nodes, the mesh and the strips are built once when a level is authored
// (BuildWater, run by tools/buildwater) and kept in the scene.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/water/WaterNodes.h"

namespace dw {

class Mesh;
class WaterDetector;

class Water : public Component, public WaterNodes {
public:
    Water() { callbacks_ = kFixedUpdate; }

    std::string m_SortingLayer = "Default";
    int m_OrderInLayer = 0;
    std::shared_ptr<Template> m_Splash;   // the splash particle
    float m_SplashRate = 0.1f;            // chance of a splash particle per push
    std::string m_SplashAudioName = "Water_1";
    float m_VelocityScale = 1;
    Vector2 m_MaxVelocity{1e9f, 1e9f};    // clamp of a push, per axis

    std::vector<Ref<WaterDetector>> triggerStrips;
    std::shared_ptr<Mesh> waterMesh;
    Ref<BoxCollider2D> waterBox;
    float lastSplashTime = -1000;  // game seconds

    void Start() override;
    void OnEnable() override { live_ = true; }
    void OnDisable() override { live_ = false; }
    void FixedUpdate() override;

    // A push at local x with a velocity (of a body, scaled by its mass).
    void Splash(float x, Vector2 velocity);
    // Rebuilds the nodes, the mesh and the "Trigger" strips from the box collider.
    void BuildWater();
    // The nodes are ready to move (InitWater found them complete).
    bool simulating() const { return simulating_; }

    template <class S> static void Reflect(S& s) {
        s.Field("m_NodeXs", &Water::m_NodeXs);
        s.Field("m_NodeYs", &Water::m_NodeYs);
        s.Field("m_Velocities", &Water::m_Velocities);
        s.Field("m_Accelerations", &Water::m_Accelerations);
        s.Field("m_Bottoms", &Water::m_Bottoms);
        s.Field("m_Vectors", &Water::m_Vectors);
        s.Field("m_Top", &Water::m_Top);
        s.Field("m_Shape", &Water::m_Shape);
        s.Field("m_SortingLayer", &Water::m_SortingLayer);
        s.Field("m_OrderInLayer", &Water::m_OrderInLayer);
        s.Field("m_EdgeCount", &Water::m_EdgeCount);
        s.Field("m_Tension", &Water::m_Tension);
        s.Field("m_Damping", &Water::m_Damping);
        s.Field("m_Spread", &Water::m_Spread);
        s.Field("m_IdleWaveNum", &Water::m_IdleWaveNum);
        s.Field("m_IdleWaveForce", &Water::m_IdleWaveForce);
        s.Field("m_IdleWavesSpeed", &Water::m_IdleWavesSpeed);
        s.Field("m_Splash", &Water::m_Splash);
        s.Field("m_SplashRate", &Water::m_SplashRate);
        s.Field("m_SplashAudioName", &Water::m_SplashAudioName);
        s.Field("m_VelocityScale", &Water::m_VelocityScale);
        s.Field("m_MaxVelocity", &Water::m_MaxVelocity);
    }

private:
    void InitWater();
    void ClearChildren();
    void SpawnSplash(int node, float vx, float vy, float life);

    bool simulating_ = false;
    // Off while disabled, and while the water is being destroyed: its strips then
    // report the bodies leaving, and a splash made then would outlive its water.
    bool live_ = false;
};

}  // namespace dw
