/*
 * Turns tool contact into chunks knocked out one by one. OnTriggerStay2D gathers contact time in
 * hitTimer; when that is full, SelectGroup chooses the layer and KnockOutChunk hides one chunk,
 * lowers the ore's colliderCount and sets playDust. Update sees that flag and plays sound and dust
 * at the place kept in lastChunk.
 */
#include "game/gems/TestGemsDestroy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/App.h"
#include "game/driving/DiggerMove.h"
#include "game/gems/GemsOreEvent.h"
#include "game/services/MgrAudio.h"

namespace dw {

namespace {
GameObject* GroupOf(const GemsOreEvent* ore, size_t i) {
    return ore && i < ore->G_GemsColliderArray.size() ? ore->G_GemsColliderArray[i].get() : nullptr;
}
bool ColliderOn(const GameObject* group) {
    const PolygonCollider2D* c = group ? group->GetComponent<PolygonCollider2D>() : nullptr;
    return c && c->enabled();
}
}  // namespace

void TestGemsDestroy::Start() { carObject = GameObject::Find("Car"); }

void TestGemsDestroy::OnTriggerStay2D(Collider2D* other) {
    if (!other || !other->gameObject() || !other->gameObject()->CompareTag("Tools") || !DiggerMove::isTriggerAni) return;
    // At 0.02 s a call, about four calls fill the 0.08 s and the next one knocks. The time is kept
    // when contact breaks, so short touches add up.
    if (hitTimer < hitInterval) {
        hitTimer += Time::deltaTime();
        return;
    }
    SelectGroup();
    KnockOutChunk();
}

void TestGemsDestroy::SelectGroup() {
    const DiggerMove* digger = carObject ? carObject->GetComponent<DiggerMove>() : nullptr;
    const GameObject* tapped = digger ? digger->S_GemsCollider.get() : nullptr;
    const GemsOreEvent* ore = G_GemsOre ? G_GemsOre->GetComponent<GemsOreEvent>() : nullptr;
    // Without a tapped layer or an ore, activeGroup keeps its earlier value and digging goes on
    // there.
    if (!tapped || !ore) return;
    // The outer layer goes first, whichever layer was tapped.
    if (tapped->name == "GemsCollider01") activeGroup = GroupOf(ore, 0);
    else if (tapped->name == "GemsCollider02") activeGroup = ColliderOn(GroupOf(ore, 0)) ? GroupOf(ore, 0) : GroupOf(ore, 1);
    else if (tapped->name == "GemsCollider03") activeGroup = ColliderOn(GroupOf(ore, 0)) ? GroupOf(ore, 0) : GroupOf(ore, 2);
}

void TestGemsDestroy::KnockOutChunk() {
    GameObject* group = activeGroup.get();
    if (!group) return;
    Transform* t = group->transform();
    const int n = t->childCount();
    // Chunks go in child order, one per call, so the last child is the last to fall. The check
    // after the loop relies on this: once that child is hidden, the layer is finished.
    for (int i = 0; i < n; ++i) {
        GameObject* chunk = t->GetChild(i)->gameObject();
        if (!chunk->activeSelf()) continue;
        chunk->SetActive(false);
        lastChunk = chunk->transform();
        if (GemsOreEvent* ore = G_GemsOre ? G_GemsOre->GetComponent<GemsOreEvent>() : nullptr) --ore->colliderCount;
        playDust = true;
        hitTimer = 0;
        break;
    }
    if (n > 0 && t->GetChild(n - 1)->gameObject()->activeSelf()) return;
    if (auto* c = group->GetComponent<PolygonCollider2D>()) c->setEnabled(false);
}

void TestGemsDestroy::Update() {
    if (playDust) PlayDust();
}

void TestGemsDestroy::PlayDust() {
    if (MgrAudio* audio = App::Audio(); audio && !audio->IsPlaying("rocks_hit")) audio->Play("rocks_hit", false, 1, 1);
    if (G_GemsPar) {
        Transform* pool = G_GemsPar->transform();
        for (int i = 0; i < pool->childCount(); ++i) {
            auto* ps = pool->GetChild(i)->gameObject()->GetComponent<ParticleSystem>();
            // Each call starts one idle copy and returns with playDust still set, so the next
            // frame starts another. With five idle copies, five frames start one each and the
            // sixth, finding none idle, clears the flag.
            if (!ps || !ps->isStopped()) continue;
            if (lastChunk) pool->setPosition(lastChunk->position());
            ps->Play();
            return;
        }
    }
    playDust = false;
}

}  // namespace dw
