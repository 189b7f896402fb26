#pragma once
// The motions and sounds the level props are made of: decks moved to a local
// height or by an amount, springs scaled, clips played through MgrAudio.
// Every call takes a null object quietly.
#include <string>

#include "engine/core/Math.h"
#include "engine/tween/Easing.h"

namespace dw {

class GameObject;
class AudioSource;

class PropMotion {
public:
    // Local move-to (its current local x, y, its current local z), no delay.
    static void MoveToY(GameObject* deck, float y, float seconds, Ease ease = Ease::EaseInOutCubic);
    // Local move-to of where it is now plus `amount`.
    static void MoveBy(GameObject* object, Vector3 amount, float seconds, float delay, Ease ease = Ease::Linear);
    // Both springs scale-to (1, yScale, 1), no delay.
    static void ScaleSprings(GameObject* left, GameObject* right, float yScale, float seconds);

    // MgrAudio Play (no loop unless `loop`, volume 1, pitch 1) and PlaySound (volume 1, pitch 1).
    static AudioSource* Play(const std::string& clip, bool loop = false);
    static AudioSource* PlaySound(const std::string& clip);
    static void Stop(const std::string& clip);
};

}  // namespace dw
