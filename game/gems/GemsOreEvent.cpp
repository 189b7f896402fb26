/*
 * Watches the number of chunks left in an ore and bursts it when the number has fallen to
 * kBurstAt. Start sums the chunks, Update checks the sum each frame, and BreakOpen switches off
 * the remaining groups and starts the routine that lets the gem grow. The count is lowered from
 * outside this code.
 */
#include "game/gems/GemsOreEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/app/ScriptProbe.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/TweenScale.h"
#include "game/core/App.h"
#include "game/driving/DiggerMove.h"
#include "game/services/MgrAudio.h"

namespace dw {

// A script's probe of an ore tells how many chunks still stand (40 once it burst).
void GemsOreEvent::RegisterProbeFacts() {
    ScriptProbe::AddFacts("GemsOreEvent", [](const Component& c, nlohmann::json& line) {
        line["colliderCount"] = static_cast<const GemsOreEvent&>(c).colliderCount;
    });
}

void GemsOreEvent::Start() {
    // Each group's direct children count as chunks: groups of 5, 4 and 6 add 15.
    for (const auto& group : G_GemsColliderArray)
        if (group) colliderCount += group->transform()->childCount();
    GameObject* gem = Gem_Transform ? Gem_Transform->childObject(0) : nullptr;
    if (!gem) App::LogWarning("GemsOreEvent on \"" + name() + "\": Gem_Transform has no child 0; no gem grows when it bursts");
    gemObject = gem;
    carObject = GameObject::Find("Car");
}

void GemsOreEvent::Update() {
    if (colliderCount <= kBurstAt) BreakOpen();
}

void GemsOreEvent::BreakOpen() {
    MgrAudio* audio = App::Audio();
    for (const auto& ref : G_GemsColliderArray) {
        GameObject* group = ref.get();
        // Groups already switched off get no effect and start no reveal.
        if (!group || !group->activeSelf()) continue;
        group->SetActive(false);
        if (G_ParticlePre && G_ParticlePre->root()) {
            // The effect hangs under the ore because the group has just been switched off and
            // would hide it; it then moves to the group's place.
            GameObject* burst = Instantiate(G_ParticlePre->root(), transform());
            burst->transform()->setPosition(group->transform()->position());
            burstObject = burst;
            if (audio) audio->PlaySound("rocks_hit", 1, 1);
            if (auto* ps = burst->GetComponent<ParticleSystem>()) ps->Play();
            Destroy(burst, 3);
        } else if (audio) {
            audio->PlaySound("rocks_hit", 1, 1);
        }
        StartRoutine(RevealGem(), "GemsOreEvent.RevealGem");
    }
    // Replaces the count with the burst marker, which the probe reports from then on.
    colliderCount = kBurstDone;
}

Routine GemsOreEvent::RevealGem() {
    const DiggerMove* digger = carObject ? carObject->GetComponent<DiggerMove>() : nullptr;
    // A tool index of 1 or more delays the gem by 1 s in all; index 0 or no digger gives 0.2 s.
    if (digger && digger->toolIndex >= 1) {
        co_await Wait(0.8f);
        co_await Wait(0.2f);
    } else {
        co_await Wait(0.2f);
    }
    if (MgrAudio* audio = App::Audio()) audio->Play("gem_big", false, 1, 1);
    if (TweenScale* grow = gemObject ? gemObject->GetComponent<TweenScale>() : nullptr) grow->setEnabled(true);
}

}  // namespace dw
