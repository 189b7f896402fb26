/*
 * Burst places sparkles around this object and gives each a velocity; Update then moves, fades and
 * retires them. Finished sparkles stay in the pool, switched off, and FreeSpark hands them out
 * again before making new ones.
 */
#include "game/workshop/SparkleBurst.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace dw {

namespace {
constexpr float kGoldenAngle = 2.39996323f;  // radians
// Floor rather than truncation keeps negative sines in range: -0.25 becomes 0.75.
float Fraction(float x) { return x - std::floor(x); }
// A number in [0, 1) that looks unrelated for each sparkle and each use (a hash, not a draw).
float Scatter(int i, float salt) { return Fraction(std::sin(float(i) * 12.9898f + salt * 78.233f) * 43758.5453f); }
}  // namespace

// The reference holds until the next call, since adding to the vector may move its elements.
SparkleBurst::Spark& SparkleBurst::FreeSpark() {
    for (Spark& s : sparks_) {
        if (!s.live && s.go) return s;
    }
    Spark s;
    GameObject* go = GameObject::Create(gameObject()->name + " spark");
    go->transform()->SetParent(transform());
    auto* r = go->AddComponent<SpriteRenderer>();
    // Sprite and sorting are set when a sparkle is made; a reused one keeps them.
    r->setSprite(sprite);
    r->sortingLayerName = sortingLayerName;
    r->sortingOrder = sortingOrder;
    s.go = go;
    sparks_.push_back(s);
    return sparks_.back();
}

void SparkleBurst::Burst() {
    const Vector3 centre = transform()->position();
    for (int i = 0; i < count; ++i) {
        Spark& s = FreeSpark();
        const float a = kGoldenAngle * float(i);
        const Vector2 dir{std::cos(a), std::sin(a)};
        // The square root spreads the starts evenly over the disc's area; a plain random radius
        // would crowd them at the centre.
        const float r = radius * std::sqrt(Scatter(i, 1));
        // Speeds range from 45% to 100% of `speed`: about 1.17 to 2.6 with the defaults.
        s.velocity = dir * (speed * (0.45f + 0.55f * Scatter(i, 2)));
        s.age = 0;
        s.live = true;
        s.go->SetActive(true);
        s.position = {centre.x + dir.x * r, centre.y + dir.y * r};
        s.z = centre.z;
        s.go->transform()->setPosition({s.position.x, s.position.y, s.z});
        const float scale = size * (0.7f + 0.3f * Scatter(i, 3));
        // The picture's own width, so `size` is what a sparkle measures across (the burst's own scale aside).
        const float across = sprite && sprite->size().x > 0 ? sprite->size().x : 1.0f;
        // With a picture 0.9 wide and a wanted size of 0.45, the scale is 0.5.
        s.go->transform()->setLocalScale({scale / across, scale / across, 1});
        if (auto* rend = s.go->GetComponent<SpriteRenderer>()) rend->setColor({1, 1, 1, 1});
    }
}

int SparkleBurst::liveCount() const {
    int n = 0;
    for (const Spark& s : sparks_) n += s.live ? 1 : 0;
    return n;
}

void SparkleBurst::Update() {
    const float dt = Time::deltaTime();
    const Vector2 g = Physics2D::gravity() * gravityModifier;
    for (Spark& s : sparks_) {
        if (!s.live || !s.go) continue;
        s.age += dt;
        // Checked before the fade below, so a lifetime of zero never reaches that division.
        if (s.age >= lifetime) {
            s.live = false;
            s.go->SetActive(false);
            continue;
        }
        s.velocity = s.velocity + g * dt;
        // Flying free in the world: the burst's object may move (the digger hops) without carrying them.
        s.position = s.position + s.velocity * dt;
        s.go->transform()->setPosition({s.position.x, s.position.y, s.z});
        // Opacity falls in a straight line: at age 0.55 of 1.1 it is one half.
        if (auto* rend = s.go->GetComponent<SpriteRenderer>()) rend->setColor({1, 1, 1, 1 - s.age / lifetime});
    }
}

}  // namespace dw
