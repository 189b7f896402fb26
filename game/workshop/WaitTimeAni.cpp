#include "game/workshop/WaitTimeAni.h"

#include <algorithm>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/App.h"
#include "game/core/MgrData.h"
#include "game/core/MgrLevel.h"
#include "game/services/MgrAudio.h"
#include "game/workshop/SparkleBurst.h"
#include "game/workshop/WorkshopState.h"

namespace dw {

namespace {
GameObject* WheelAt(const std::vector<Ref<GameObject>>& wheels, size_t i) {
    return i < wheels.size() ? wheels[i].get() : nullptr;
}
// The name of the sprite a wheel object shows; empty when it shows none.
std::string SpriteNameOf(GameObject* wheel) {
    auto* r = wheel ? wheel->GetComponent<SpriteRenderer>() : nullptr;
    return r && r->sprite() ? r->sprite()->name : std::string();
}
}  // namespace

// A finished build of an earlier visit must not end this one.
void WaitTimeAni::Awake() { Workshop().isStartCoroutine = false; }

void WaitTimeAni::Update() {
    if (!Workshop().isStartCoroutine) return;
    Workshop().isStartCoroutine = false;
    StartRoutine(ExitWorkshopRoutine(), "WaitTimeAni.ExitWorkshopRoutine");
    StartRoutine(CelebrateRoutine(), "WaitTimeAni.CelebrateRoutine");
}

// The digger is still kinematic: it is moved by targets, so the wheels on their joints follow it.
Routine WaitTimeAni::CelebrateRoutine() {
    Rigidbody2D* body = GetComponentInParent<Rigidbody2D>();
    const float start = Time::time();
    Vector2 rest;
    float t = 0, x = 0;
    size_t hop = 0;
    if (!body) co_return;
    rest = body->position();
    for (hop = 0; hop < std::size(kHops); ++hop) {
        // Each hop at its own time after the start, however the frames fell before it.
        co_await Wait(std::max(0.0f, start + kHops[hop].at - Time::time()));
        if (kHops[hop].sparkles && _Sparkles) _Sparkles->Burst();
        for (t = 0; t < kHopSeconds; t += Time::fixedDeltaTime()) {
            x = t / kHopSeconds;
            body->MovePosition({rest.x, rest.y + kHops[hop].height * 4 * x * (1 - x)});
            co_await NextFixedStep();
        }
        body->MovePosition(rest);
        co_await NextFixedStep();
    }
}

Routine WaitTimeAni::ExitWorkshopRoutine() {
    co_await Wait(6.0f);
    if (auto* body = GetComponentInParent<Rigidbody2D>()) body->setBodyType(RigidbodyType2D::Dynamic);
    else Log::Warning("WaitTimeAni on '" + gameObject()->name + "': no Rigidbody2D here or above; the digger cannot drop");
    for (size_t i = 0; i < 2; ++i) {
        GameObject* wheel = WheelAt(G_Wheels, i);
        auto* rb = wheel ? wheel->GetComponent<Rigidbody2D>() : nullptr;
        if (rb) rb->setFreezeRotation(true);
        else Log::Warning("WaitTimeAni: G_Wheels[" + std::to_string(i) + "] has no Rigidbody2D");
    }

    co_await Wait(0.3f);
    if (MgrAudio* audio = App::Audio()) audio->Play("truck_down", false, 1, 1);

    co_await Wait(1.7f);
    RecordWheels();
    if (MgrLevel* level = App::Level()) level->LoadScene("selectlevels", 0, LoadMode::LoadingCacheStreamFadeAsync);
}

void WaitTimeAni::RecordWheels() {
    MgrData* data = App::Data();
    if (!data) return;
    const std::string left = SpriteNameOf(WheelAt(G_Wheels, 0));
    const std::string right = SpriteNameOf(WheelAt(G_Wheels, 1));
    // A wheel that shows nothing keeps the configured name rather than recording an empty one.
    if (!left.empty()) data->CarInfo().carLeftWheelName = left;
    else Log::Warning("WaitTimeAni: the left wheel shows no sprite; its name is not recorded");
    if (!right.empty()) data->CarInfo().carRightWheelName = right;
    else Log::Warning("WaitTimeAni: the right wheel shows no sprite; its name is not recorded");
}

}  // namespace dw
