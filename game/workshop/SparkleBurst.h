#pragma once
// A burst of sparkles flying out from this object and fading as they fall.
// Each sparkle's direction, speed and start come from its number alone (a
// golden-angle spread, scattered by a hash), not from the game's random
// numbers, so a burst never changes what a seeded run draws later.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace dw {

class Sprite;

class SparkleBurst : public Component {
public:
    SparkleBurst() { callbacks_ = kUpdate; }

    std::shared_ptr<Sprite> sprite;  // null: nothing is drawn
    int count = 36;
    float radius = 2.2f;         // world units: sparkles start inside this disc
    float speed = 2.6f;          // world units per second, the fastest sparkle
    float lifetime = 1.1f;       // seconds
    float size = 0.45f;          // world units across
    float gravityModifier = 0.25f;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // Sends out `count` sparkles at once (those still flying go on).
    void Burst();
    int liveCount() const;

    void Update() override;

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, sprite, count, radius, speed, lifetime, size, gravityModifier, sortingLayerName, sortingOrder);
        DW_METHODS(s, Burst);
    }

private:
    struct Spark {
        Ref<GameObject> go;
        Vector2 position, velocity;  // world units
        float z = 0;
        float age = 0;
        bool live = false;
    };
    Spark& FreeSpark();
    std::vector<Spark> sparks_;
};

}  // namespace dw
