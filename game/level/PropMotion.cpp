/*
 * Starts tweens in local space and passes clip names to the audio service. Targets are worked out
 * when a call is made, not while the tween runs.
 */
#include "game/level/PropMotion.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/core/App.h"
#include "game/services/MgrAudio.h"

namespace dw {

void PropMotion::MoveToY(GameObject* deck, float y, float seconds, Ease ease) {
    if (!deck) return;
    const Vector3 p = deck->transform()->localPosition();
    Tween::MoveTo(deck, Vector3(p.x, y, p.z), seconds, 0, ease, true);
}

// The target is fixed before the delay: an object at x 2 moved by 3 goes to 5, even if it shifts
// while waiting.
void PropMotion::MoveBy(GameObject* object, Vector3 amount, float seconds, float delay, Ease ease) {
    if (!object) return;
    Tween::MoveTo(object, object->transform()->localPosition() + amount, seconds, delay, ease, true);
}

void PropMotion::ScaleSprings(GameObject* left, GameObject* right, float yScale, float seconds) {
    // Local x and z scale go to 1 as well.
    for (GameObject* spring : {left, right})
        if (spring) Tween::ScaleTo(spring, Vector3(1, yScale, 1), seconds);
}

AudioSource* PropMotion::Play(const std::string& clip, bool loop) {
    MgrAudio* audio = App::Audio();
    // Null without an audio service, so callers must check before using the source.
    return audio ? audio->Play(clip, loop, 1, 1) : nullptr;
}

AudioSource* PropMotion::PlaySound(const std::string& clip) {
    MgrAudio* audio = App::Audio();
    return audio ? audio->PlaySound(clip, 1, 1) : nullptr;
}

void PropMotion::Stop(const std::string& clip) {
    if (MgrAudio* audio = App::Audio()) audio->Stop(clip);
}

}  // namespace dw
