#pragma once
// The 2D physics world seen from game code: gravity and the point and ray
// queries. The world steps by itself once per fixed step (Time::fixedDeltaTime,
// after every FixedUpdate pass) with 8 velocity and 3 position iterations,
// then writes the bodies' poses back to their transforms and sends the
// contact calls. World units are metres; angles are degrees.
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"

namespace dw {

class Collider2D;

class Physics2D {
public:
    // Every layer but 2 ("Ignore Raycast"), as queries use unless told otherwise.
    static constexpr int kDefaultRaycastLayers = ~(1 << 2);
    static constexpr int kAllLayers = ~0;

    static Vector2 gravity();  // m/s², (0, -9.81) at start
    static void setGravity(Vector2 metresPerSecondSquared);

    // Whether queries report triggers (true at start).
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool hit);
    // Whether a ray that starts inside a collider hits it at distance 0 (true at start).
    static bool queriesStartInColliders();
    static void setQueriesStartInColliders(bool hit);

    // The collider at a world point with the lowest world z, or nullptr.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = kDefaultRaycastLayers);
    // Every collider at a world point (triggers too unless queriesHitTriggers is
    // off), lowest world z first; each collider once.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = kDefaultRaycastLayers);
    // The first collider along a ray; `direction` need not be unit length,
    // `distance` in world units (infinite: as far as the world goes). The
    // layer mask tests the collider object's layer (bit 1 << layer).
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                int layerMask = kDefaultRaycastLayers);

    // Moves bodies whose transforms were changed from code now, instead of
    // before the next step, so queries right after a move see it.
    static void SyncTransforms();

    static constexpr float kInfinity = 1e30f;
};

}  // namespace dw
