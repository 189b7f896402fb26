/*
 * Drives the spring surface and turns pushes into waves, drops and sound. InitWater gathers the
 * sibling components and checks the nodes; after that FixedUpdate steps them and copies the result
 * into the mesh. Splash changes a node's velocity, which later steps carry along the surface.
 * BuildWater creates the nodes, strips and mesh that the other methods rely on.
 */
#include "game/water/Water.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/App.h"
#include "game/services/MgrAudio.h"
#include "game/water/WaterDetector.h"

namespace dw {

namespace {
constexpr float kMinSoundGap = 0.15f, kMaxSoundGap = 0.3f;  // seconds between splash sounds
}  // namespace

void Water::Start() {
    InitWater();
    if (!simulating_)
        App::LogWarning("Water on \"" + name() + "\": m_NodeXs, m_NodeYs, m_Velocities, m_Accelerations and m_Bottoms need " +
                        std::to_string(m_EdgeCount + 1) + " values each and m_Vectors twice that (run tools/buildwater); " +
                        "the surface stays still");
}

void Water::InitWater() {
    simulating_ = InitNodes();
    if (auto* filter = GetComponent<MeshFilter>()) waterMesh = filter->sharedMesh();
    if (auto* mr = GetComponent<MeshRenderer>()) {
        mr->sortingLayerName = m_SortingLayer;
        mr->sortingOrder = m_OrderInLayer;
    }
    waterBox = GetComponent<BoxCollider2D>();
}

void Water::FixedUpdate() {
    if (!simulating_) return;
    Step(Time::fixedDeltaTime());
    // The vertex counts must match, because the mesh's triangles index into this array.
    if (waterMesh && waterMesh->vertices.size() == m_Vectors.size()) waterMesh->vertices = m_Vectors;
}

void Water::Splash(float x, Vector2 velocity) {
    if (!simulating_ || !live_) return;
    const Vector2 v = velocity * m_VelocityScale;
    const float vx = std::clamp(v.x, -m_MaxVelocity.x, m_MaxVelocity.x);
    const float vy = std::clamp(v.y, -m_MaxVelocity.y, m_MaxVelocity.y);
    const int i = NodeAt(x);
    if (i < 0) return;
    // Only the vertical part moves the surface; the horizontal part just shapes the splash.
    m_Velocities[size_t(i)] += vy;
    // The random draw gates the sound as well as the drops: at a rate of 0.1 about one push in ten
    // gets past this line, while the wave is made either way.
    if (!m_Splash || Random::value() >= m_SplashRate) return;

    // Harder pushes last longer: vx 0.5 and vy -0.5 give 1 + 0.5 + 2 = 3.5 seconds.
    const float life = std::fabs(vx) * 2 + 0.5f + std::fabs(vy) * 4;
    const auto* renderer = GetComponent<MeshRenderer>();
    // The gap is drawn anew at each test, so the sounds do not fall into a fixed rhythm.
    if (renderer && renderer->isVisible() && Time::time() - lastSplashTime > Random::Range(kMinSoundGap, kMaxSoundGap)) {
        if (MgrAudio* audio = App::Audio()) audio->PlaySound(m_SplashAudioName, life, 1);
        lastSplashTime = Time::time();
    }
    SpawnSplash(i, vx, vy, life);
}

void Water::SpawnSplash(int node, float vx, float vy, float life) {
    if (!m_Splash->root()) return;
    const Vector3 at = transform()->TransformPoint({m_NodeXs[size_t(node)], m_NodeYs[size_t(node)] - 0.5f, 0});
    // The splash flies along the forward axis of Euler (vx × 45 − 90, 90, −90):
    // up, leaning the way the body moved. Particles here leave along their
    // object's up, so that axis becomes the splash's up.
    const Vector3 along = Quaternion::Euler(vx * 45 - 90, 90, -90) * Vector3(0, 0, 1);
    // With vx 0 the turn is 0 and the splash stands upright; with vx 1 it is -45 degrees, leaning
    // towards positive x.
    const float turn = std::atan2(-along.x, along.y) * 180.0f / 3.14159265f;
    GameObject* splash = Instantiate(m_Splash->root(), at, Quaternion::Euler(0, 0, turn));
    if (!splash) return;
    splash->transform()->SetParent(transform(), true);
    if (auto* ps = splash->GetComponent<ParticleSystem>()) {
        const float speed = std::fabs(vy * 2.5f) + 1;
        // Grows with the square of the push: vy -2 gives 5 + 1 = 6, so a speed of 41, and vy 0
        // still gives 6.
        ps->startSpeed = speed * speed + 5;
        ps->startLifetime = life;
        ps->Play();
    }
    Destroy(splash, life);
}

// Removes every child, not just the strips. The destruction has to be immediate: a deferred one
// would leave childCount unchanged and the loop would not end.
void Water::ClearChildren() {
    while (transform()->childCount() > 0) DestroyImmediate(transform()->GetChild(0)->gameObject());
    triggerStrips.clear();
}

void Water::BuildWater() {
    // Needed first, since it finds the box that the build measures.
    InitWater();
    ClearChildren();
    if (!waterBox) {
        App::LogWarning("Water on \"" + name() + "\": BuildWater needs a BoxCollider2D on the same object");
        return;
    }
    Build(waterBox->offset(), waterBox->size(), Time::fixedDeltaTime());
    for (const WaterStrip& s : Strips()) {
        GameObject* strip = GameObject::Create("Trigger");
        strip->layer = gameObject()->layer;
        strip->transform()->SetParent(transform(), false);
        strip->transform()->setLocalPosition(s.localPosition);
        strip->transform()->setLocalScale(s.localScale);
        strip->AddComponent<BoxCollider2D>()->setIsTrigger(true);
        triggerStrips.emplace_back(strip->AddComponent<WaterDetector>());
    }
    if (auto* filter = GetComponent<MeshFilter>()) {
        Mesh& mesh = filter->mesh();
        mesh.vertices = m_Vectors;
        mesh.uv = MeshUVs();
        mesh.triangles = MeshTriangles();
        // Fetched again because InitWater stored its pointer before mesh() was called and filled.
        waterMesh = filter->sharedMesh();
    }
    // The first check ran on the nodes as they were before Build, so the flag is set again from
    // the new ones.
    simulating_ = InitNodes();
}

}  // namespace dw
