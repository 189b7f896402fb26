/*
 * Pours the held gems out one at a time, paced by a timer in the physics step. While isStartGemAni
 * is set, FixedUpdate counts up to the interval, lets LaunchGem throw the newest gem and then
 * lowers gemCount. The count doubles as the index of the next gem among the holder's children, so
 * the two must stay in step. When the count reaches zero, StopPouring clears the flag and hides
 * the slots.
 */
#include "game/gems/GemsAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/app/ScriptProbe.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TweenScale.h"
#include "game/core/App.h"
#include "game/gems/OnClickGemsEvent.h"
#include "game/services/MgrAudio.h"

namespace dw {

// A script's probe of the holder tells how many gems it holds.
void GemsAnimation::RegisterProbeFacts() {
    // Both values are class-wide, so the probed component itself is not consulted.
    ScriptProbe::AddFacts("GemsAnimation", [](const Component&, nlohmann::json& line) {
        line["gemCount"] = GemsAnimation::gemCount;
        line["isStartGemAni"] = GemsAnimation::isStartGemAni;
    });
}

void GemsAnimation::Awake() {
    // A level starts with an empty holder, whatever the last level left in the count.
    gemCount = 0;
    isStartGemAni = false;
}

void GemsAnimation::Start() {
    holderTransform = transform();
    gemSlotA = transform()->GetChild(0);
    gemSlotB = transform()->GetChild(1);
    slotARenderer = gemSlotA ? gemSlotA->gameObject()->GetComponent<SpriteRenderer>() : nullptr;
    slotBRenderer = gemSlotB ? gemSlotB->gameObject()->GetComponent<SpriteRenderer>() : nullptr;
    if (!slotARenderer || !slotBRenderer) App::LogWarning("GemsAnimation on \"" + name() + "\": needs two slot children with a SpriteRenderer");
    GameObject* truck = GameObject::Find("truck_body");
    truckBody = truck ? truck->transform() : nullptr;
}

void GemsAnimation::FixedUpdate() {
    if (!isStartGemAni) return;
    if (gemCount <= 0) {
        StopPouring();
        return;
    }
    // A step either throws or adds time, never both: with an interval of 0.5 and a step of 0.25,
    // two steps add and the third throws.
    if (launchTimer >= time) {
        // Must run before the count drops, since LaunchGem finds its gem through the count.
        LaunchGem();
        // A launch that found no gem to throw has ended the pouring and emptied the count.
        if (isStartGemAni) --gemCount;
        launchTimer = 0;
    } else {
        launchTimer += Time::fixedDeltaTime();
    }
}

void GemsAnimation::StopPouring() {
    if (slotARenderer) slotARenderer->setEnabled(false);
    if (slotBRenderer) slotBRenderer->setEnabled(false);
    isStartGemAni = false;
}

void GemsAnimation::LaunchGem() {
    if (gemCount <= 0) {
        StopPouring();
        return;
    }
    // With 3 gems held this is child 4, after slots 0 and 1 and the two older gems. Once it has
    // left the holder and the count is 2, child 3 is next.
    Transform* gem = transform()->GetChild(gemCount + 1);
    if (!gem) {
        // The count and the holder disagree: throw nothing rather than another child.
        App::LogError("GemsAnimation: the holder holds no gem " + std::to_string(gemCount) + "; the pouring stops");
        gemCount = 0;
        StopPouring();
        return;
    }
    launchSpeedX = Random::Range(minRandomSpeed, maxRandomSpeed);
    GameObject* g = gem->gameObject();
    if (Transform* picture = gem->GetChild(0)) {
        if (auto* r = picture->gameObject()->GetComponent<SpriteRenderer>()) {
            r->setEnabled(true);
            r->sortingOrder = -1;
            launchedRenderer = r;
        }
    }
    // The gem starts from the lower slot; at equal heights, or with slot B missing, slot A is
    // used.
    const bool aAbove = gemSlotA && gemSlotB && gemSlotA->localPosition().y > gemSlotB->localPosition().y;
    const Transform* lower = aAbove ? gemSlotB.get() : gemSlotA.get();
    if (lower) gem->setPosition(lower->position());
    // (0, 0, -15, 0) normalised: half a turn about z.
    gem->setLocalRotation(Quaternion(0, 0, -15, 0).Normalized());
    if (auto* c = g->GetComponent<Collider2D>()) c->setEnabled(true);
    Rigidbody2D* rb = g->GetComponent<Rigidbody2D>();
    // The body must be dynamic and unconstrained before the forces below, or they would not move
    // it freely.
    if (rb) {
        rb->setGravityScale(0.5f);
        rb->setConstraints(RigidbodyConstraints2D::None);
        rb->setBodyType(RigidbodyType2D::Dynamic);
    }
    if (slotARenderer) slotARenderer->setSprite(nullptr);
    if (slotBRenderer) slotBRenderer->setSprite(nullptr);
    if (auto* click = g->GetComponent<OnClickGemsEvent>()) Destroy(click);
    if (auto* grow = g->GetComponent<TweenScale>()) Destroy(grow);
    if (MgrAudio* audio = App::Audio()) audio->PlaySound("gem_collect", 1, 1);
    if (rb) {
        const float dt = Time::fixedDeltaTime();
        // With dt 0.02, speed 1000 and a sideways draw of 500, the forces are 40 up and 10 to the
        // right.
        rb->AddForce(Vector2{0, 1} * dt * speed * 2);
        rb->AddForce(Vector2{1, 0} * dt * float(launchSpeedX));
    }
    // Leaving the holder is what keeps the child index right for the next throw.
    gem->SetParent(truckBody.get(), true);
}

}  // namespace dw
