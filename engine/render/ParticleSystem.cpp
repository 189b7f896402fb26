/*
 * Emits, ages, moves and draws particles. Awake puts a system in a shared registry, SimulateAll
 * steps its active members, and Simulate first retires and moves existing particles, then emits
 * new ones from the rate and the bursts. Births go through Emit, which applies the cap, and
 * EmitOne, which picks a place and direction. Positions stay in the space chosen by
 * simulationSpace, so bounds and Draw convert local ones to world as they read them.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/GameSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraView.h"
#include "engine/render/DrawContext.h"

namespace dw {
namespace {
std::vector<ParticleSystem*>& Registered() {
    static std::vector<ParticleSystem*> systems;
    return systems;
}

// Erasing an absent pointer does nothing, so OnDestroy and the destructor can both call this.
void Unregister(ParticleSystem* p) {
    auto& r = Registered();
    r.erase(std::remove(r.begin(), r.end(), p), r.end());
}

Vector2 Gravity() {
    const auto& j = GameSettings::Json();
    if (j.contains("physics") && j["physics"].contains("gravity")) {
        const auto& g = j["physics"]["gravity"];
        // Anything but an array of two numbers falls through to the default below.
        if (g.is_array() && g.size() == 2 && g[0].is_number() && g[1].is_number()) return {g[0].get<float>(), g[1].get<float>()};
    }
    return {0, -9.81f};
}

// A soft round dot: white, alpha falling smoothly from the centre to the rim.
std::shared_ptr<Texture> Dot() {
    static const std::shared_ptr<Texture> dot = [] {
        constexpr int kSide = 64;
        std::vector<uint8_t> px(kSide * kSide * 4);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const float dx = (x + 0.5f) / (kSide * 0.5f) - 1, dy = (y + 0.5f) / (kSide * 0.5f) - 1;
                float a = Clamp01(1 - std::sqrt(dx * dx + dy * dy));
                // Smoothstep flattens the slope at centre and rim: 0.25 becomes 0.0625 * 2.5 =
                // 0.156.
                a = a * a * (3 - 2 * a);
                uint8_t* p = &px[size_t(y * kSide + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = uint8_t(std::lround(a * 255));
            }
        auto t = Texture::FromRGBA(kSide, kSide, px.data());
        if (t) t->name = "particle_dot";
        return t;
    }();
    return dot;
}

Vector2 Normalized(Vector2 v) {
    const float m = v.Magnitude();
    // A vector too short to divide by, as from a zero scale, becomes straight up.
    return m > 1e-6f ? v / m : Vector2{0, 1};
}
}  // namespace

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() { Unregister(this); }

void ParticleSystem::Awake() {
    auto& r = Registered();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void ParticleSystem::OnDestroy() { Unregister(this); }

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    // playing_ must drop here, or Play() from the next OnEnable would return early and emit no
    // burst.
    playing_ = false;
    Clear();
}

void ParticleSystem::Play() {
    // A second Play() while playing must not fire the burst again or rewind the cycle.
    if (playing_) return;
    playing_ = true;
    time_ = 0;
    emitDebt_ = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop() { playing_ = false; }
void ParticleSystem::Clear() { particles_.clear(); }

int ParticleSystem::Capacity() {
    // Content may ask for anything; a phone holds this many particles per system.
    if ((maxParticles > kMaxParticles || rateOverTime > kMaxRate || burstCount > kMaxParticles) && !warnedLimits_) {
        warnedLimits_ = true;
        Log::Warning("ParticleSystem on '" + gameObject()->name + "': maxParticles, rateOverTime or burstCount beyond " +
                     std::to_string(kMaxParticles) + " particles (" + std::to_string(int(kMaxRate)) + " a second); capped");
    }
    return std::clamp(maxParticles, 0, kMaxParticles);
}

void ParticleSystem::Emit(int count) {
    // Only as many as there is room for: a burst of 2^31 is a few particles, not a hang.
    const int room = Capacity() - int(particles_.size());
    // Lowering maxParticles below the live count makes room negative, and the loop then runs zero
    // times.
    for (int i = 0; i < std::min(count, room); ++i) EmitOne();
}

bool ParticleSystem::isEmitting() const { return playing_ && emissionEnabled && (looping || time_ < duration); }

Vector2 ParticleSystem::ToWorld(Vector2 p) const {
    return simulationSpace == ParticleSimulationSpace::Local ? LocalToWorld().Apply(p) : p;
}

void ParticleSystem::EmitOne() {
    if (int(particles_.size()) >= std::clamp(maxParticles, 0, kMaxParticles)) return;
    Vector2 pos, dir;
    if (shape == ParticleShape::Circle) {
        const float a = Random::Range(0.0f, 2 * kPi);
        // The square root spreads births evenly over the disc's area: a draw of 0.25 lands at half
        // the radius, which encloses a quarter of the area.
        const float r = shapeRadius * std::sqrt(Random::value());
        dir = {std::cos(a), std::sin(a)};
        pos = dir * r;
    } else {
        // Across the base; the spread grows towards the ends as a cone's would.
        const float u = Random::Range(-1.0f, 1.0f);
        // u sets both place and tilt: with radius 1 and angle 25, u = 0.5 is born at x = 0.5
        // leaning 12.5 degrees.
        const float a = u * shapeAngle * kDeg2Rad;
        pos = {u * shapeRadius, 0};
        dir = {std::sin(a), std::cos(a)};
    }
    Particle p;
    if (simulationSpace == ParticleSimulationSpace::World) {
        const Affine2 m = LocalToWorld();
        p.position = m.Apply(pos);
        // The axes turn the direction without the translation, and normalising keeps the object's
        // scale out of the speed.
        p.velocity = Normalized(m.axisX * dir.x + m.axisY * dir.y) * startSpeed;
    } else {
        p.position = pos;
        p.velocity = dir * startSpeed;
    }
    // Kept above zero, because Draw divides age by lifetime when fading.
    p.lifetime = std::max(1e-3f, startLifetime);
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Ageing comes before emission, so particles born in this step keep age 0 and their birth
    // place until the next.
    for (Particle& p : particles_) p.age += dt;
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());

    Vector2 g = Gravity() * gravityModifier;
    if (simulationSpace == ParticleSimulationSpace::Local && g != Vector2{}) {
        // Gravity pulls down in the world, whatever the emitter's rotation.
        const Affine2 m = LocalToWorld();
        const float det = m.axisX.x * m.axisY.y - m.axisY.x * m.axisX.y;
        // The inverse of the axes brings world gravity into local space. Turned 90 degrees, axisX
        // is (0, 1) and axisY (-1, 0), so (0, -9.81) becomes (-9.81, 0). A nearly flat transform
        // has no usable inverse and keeps g as it is.
        if (std::fabs(det) > 1e-9f) g = {(m.axisY.y * g.x - m.axisY.x * g.y) / det, (-m.axisX.y * g.x + m.axisX.x * g.y) / det};
    }
    for (Particle& p : particles_) {
        p.velocity += g * dt;
        p.position += p.velocity * dt;
    }

    if (!playing_) return;
    const float before = time_;
    time_ += dt;
    if (emissionEnabled && rateOverTime > 0) {
        // A one-shot system emits just for the part of the step inside duration: from 4.9 with dt
        // 0.2 and duration 5, that is 0.1 s.
        const float emitting = looping ? dt : std::max(0.0f, std::min(time_, duration) - before);
        emitDebt_ += std::min(rateOverTime, kMaxRate) * emitting;
        // The slack keeps 6 frames of 1/60 s at 10 per second from landing just short of one particle.
        const float whole = std::floor(emitDebt_ + 1e-4f);
        if (whole >= 1) {
            // Those beyond the cap are not born, and not owed either.
            Emit(int(std::min(whole, float(kMaxParticles))));
            emitDebt_ -= whole;
        }
        // The slack can leave the debt slightly below zero, which is cleared here; a non-finite
        // debt would otherwise carry into every later step.
        emitDebt_ = std::isfinite(emitDebt_) ? std::max(emitDebt_, 0.0f) : 0.0f;
    }
    const float cycle = std::max(1e-3f, duration);
    if (looping) {
        // A long step may cross several cycles, each with its burst: dt 0.25 from 0 with duration
        // 0.1 fires two and leaves time_ near 0.05.
        while (time_ >= cycle) {
            time_ -= cycle;
            Emit(burstCount);
        }
    } else if (time_ >= cycle) {
        // Holding the clock at the end keeps rate emission at zero while the last particles live;
        // playing_ drops once they are gone.
        time_ = cycle;
        if (particles_.empty()) playing_ = false;
    }
}

void ParticleSystem::SimulateAll(float seconds) {
    const std::vector<ParticleSystem*> systems = Registered();
    for (ParticleSystem* p : systems)
        if (p->IsAlive() && p->isActiveAndEnabled()) p->Simulate(seconds);
}

Bounds ParticleSystem::bounds() const {
    if (particles_.empty()) {
        const Vector3 p = transform()->position();
        return Bounds::FromPoint(p);
    }
    const float z = transform()->position().z;
    Bounds b;
    const Affine2 m = LocalToWorld();
    const bool local = simulationSpace == ParticleSimulationSpace::Local;
    for (const Particle& p : particles_) {
        const Vector2 w = local ? m.Apply(p.position) : p.position;
        const float h = p.size * 0.5f;
        b.Encapsulate({w.x - h, w.y - h, z});
        b.Encapsulate({w.x + h, w.y + h, z});
    }
    return b;
}

void ParticleSystem::Draw(DrawContext& ctx, const CameraView& view) {
    if (particles_.empty()) return;
    const std::shared_ptr<Texture> tex = texture ? texture : Dot();
    const Affine2 m = LocalToWorld();
    const bool local = simulationSpace == ParticleSimulationSpace::Local;
    if (ctx.software()) {
        // SDL's software triangles cost many times a blit of the same square.
        for (const Particle& p : particles_) {
            const Vector2 c = view.WorldToPixel(local ? m.Apply(p.position) : p.position);
            const float h = p.size * 0.5f * view.pixelsPerUnit;
            Color col = p.color;
            if (fadeOut) col.a *= Clamp01(1 - p.age / p.lifetime);
            ctx.DrawTexture(*tex, {}, {c.x - h, c.y - h, 2 * h, 2 * h}, col);
        }
        return;
    }
    scratch_.clear();
    indices_.clear();
    scratch_.reserve(particles_.size() * 4);
    indices_.reserve(particles_.size() * 6);
    for (const Particle& p : particles_) {
        const Vector2 w = local ? m.Apply(p.position) : p.position;
        const Vector2 c = view.WorldToPixel(w);
        const float h = p.size * 0.5f * view.pixelsPerUnit;
        Color col = p.color;
        if (fadeOut) col.a *= Clamp01(1 - p.age / p.lifetime);
        const int base = int(scratch_.size());
        scratch_.push_back({{c.x - h, c.y - h}, col, {0, 0}});
        scratch_.push_back({{c.x + h, c.y - h}, col, {1, 0}});
        scratch_.push_back({{c.x + h, c.y + h}, col, {1, 1}});
        scratch_.push_back({{c.x - h, c.y + h}, col, {0, 1}});
        // Two triangles share the diagonal from corner 0 to corner 2; the second particle, with
        // base 4, adds 4, 5, 6 and 4, 6, 7.
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    ctx.DrawGeometry(tex.get(), scratch_, indices_);
}

}  // namespace dw
