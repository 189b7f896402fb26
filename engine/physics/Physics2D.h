#pragma once
// The 2D physics world seen from game code: gravity and the point, ray and
// area queries. The world steps by itself once per fixed step (Time::fixedDeltaTime,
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

    // Whether a shape query reports triggers: as queriesHitTriggers says, or always, or never.
    enum class QueryTriggers { UseSetting, Include, Ignore };

    // Area queries, world space: every collider whose shape overlaps the area,
    // lowest world z first, each collider once; the layer mask tests the collider
    // object's layer as for the point queries. Shapes count as overlapping within
    // Box2D's polygon skin (1 cm) of each other, as they do for contacts. An area
    // that is not a number, or of no size, finds nothing.
    //
    // A box: centre, full width and height in world units, turned by `angleDegrees`
    // (anticlockwise) about its centre.
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angleDegrees = 0,
                                                  int layerMask = kDefaultRaycastLayers,
                                                  QueryTriggers triggers = QueryTriggers::UseSetting);
    // A circle: centre and radius in world units.
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, int layerMask = kDefaultRaycastLayers,
                                                     QueryTriggers triggers = QueryTriggers::UseSetting);
    // A polygon: its outline's corners in world units, either winding, concave
    // allowed; an outline that crosses itself or has no area finds nothing (with a warning).
    static std::vector<Collider2D*> OverlapPolygonAll(const std::vector<Vector2>& worldPoints,
                                                      int layerMask = kDefaultRaycastLayers,
                                                      QueryTriggers triggers = QueryTriggers::UseSetting);
    // The first of the matching *All query (lowest world z), or nullptr.
    static Collider2D* OverlapBox(Vector2 center, Vector2 size, float angleDegrees = 0,
                                  int layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseSetting);
    static Collider2D* OverlapCircle(Vector2 center, float radius, int layerMask = kDefaultRaycastLayers,
                                     QueryTriggers triggers = QueryTriggers::UseSetting);
    static Collider2D* OverlapPolygon(const std::vector<Vector2>& worldPoints, int layerMask = kDefaultRaycastLayers,
                                      QueryTriggers triggers = QueryTriggers::UseSetting);

    // Moves bodies whose transforms were changed from code now, instead of
    // before the next step, so queries right after a move see it.
    static void SyncTransforms();

    static constexpr float kInfinity = 1e30f;
};

}  // namespace dw
