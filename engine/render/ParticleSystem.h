#pragma once
// A particle emitter and the renderer of its particles (it is its own
// renderer: sortingLayerName / sortingOrder sort it like a sprite). Particles
// are born from a shape at rateOverTime per second (plus burstCount at once
// when it starts playing), fly at startSpeed, fall with gravityModifier times
// the project's gravity and die after startLifetime seconds. Simulated in
// scaled game time after Update; random draws come from dw::Random, so a
// seeded run repeats exactly.
#include <memory>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/core/FieldCodec.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace dw {

enum class ParticleShape { Cone, Circle };
enum class ParticleSimulationSpace { Local, World };

class ParticleSystem : public Renderer {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    bool looping = true;
    float duration = 5;          // seconds of emission per cycle
    bool playOnAwake = true;     // starts when the object becomes active
    float startLifetime = 5;     // seconds
    float startSpeed = 5;        // world units per second
    float startSize = 1;         // world units across
    Color startColor = Color::White();
    float gravityModifier = 0;   // times the project's gravity
    bool fadeOut = false;        // alpha falls to 0 over each particle's life
    // At most kMaxParticles live and kMaxRate born a second, whatever content asks for.
    static constexpr int kMaxParticles = 10000;
    static constexpr float kMaxRate = 10000;
    int maxParticles = 1000;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    bool emissionEnabled = true;
    float rateOverTime = 10;     // particles per second
    int burstCount = 0;          // particles emitted at once when playing starts
    // Cone: born on a segment 2 * shapeRadius wide across the local x axis, flying
    // up the local y axis, spread up to shapeAngle degrees at the segment's ends.
    // Circle: born inside a disc of shapeRadius, flying outwards.
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25;       // degrees
    float shapeRadius = 1;       // world units
    std::shared_ptr<Texture> texture;  // null: a soft round dot

    void Play();   // starts (or restarts, when stopped) emitting
    void Stop();   // stops emitting; live particles finish their lives
    void Clear();  // removes every live particle
    void Emit(int count);  // as many of count as maxParticles leaves room for
    bool isPlaying() const { return playing_; }
    // Not playing and no particle left.
    bool isStopped() const { return !playing_ && particles_.empty(); }
    bool isEmitting() const;
    int particleCount() const { return int(particles_.size()); }
    float time() const { return time_; }  // seconds into the current cycle

    // The renderer of the particles: this component.
    Renderer* renderer() { return this; }

    Bounds bounds() const override;
    void Draw(DrawContext& ctx, const CameraView& view) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Advances every playing system by `seconds`; the engine calls it once per frame.
    static void SimulateAll(float seconds);
    void Simulate(float seconds);

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, looping, duration, playOnAwake, startLifetime, startSpeed, startSize, startColor, gravityModifier,
                  fadeOut, maxParticles, simulationSpace, emissionEnabled, rateOverTime, burstCount, shape, shapeAngle,
                  shapeRadius, texture, sortingLayerName, sortingOrder);
        DW_METHODS(s, Play, Stop, Clear, Emit);
    }

private:
    struct Particle {
        Vector2 position;  // simulation space, world units
        Vector2 velocity;  // world units per second
        float age = 0, lifetime = 1;
        float size = 1;
        Color color;
    };
    void EmitOne();
    Vector2 ToWorld(Vector2 p) const;

    std::vector<Particle> particles_;
    std::vector<Vertex2D> scratch_;
    std::vector<int> indices_;
    bool playing_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
    bool warnedLimits_ = false;
    int Capacity();
};

}  // namespace dw

DW_ENUM_NAMES(dw::ParticleShape, "Cone", "Circle")
DW_ENUM_NAMES(dw::ParticleSimulationSpace, "Local", "World")
