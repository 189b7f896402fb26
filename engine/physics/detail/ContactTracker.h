#pragma once
// Internal: follows which colliders touch. Box2D reports contacts beginning
// and ending during the step; after the step this turns them into the
// enter / stay / exit calls on both objects. A pair that stops touching
// because a collider left the world is told at once (FlushExits).
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <box2d/box2d.h>

namespace dw {
class Collider2D;
}

namespace dw::detail {

class ContactTracker final : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

    // After a step: enter for new pairs, stay for ongoing ones, exit for ended ones.
    void Dispatch();
    // Exit calls now for the ended pairs of these colliders (they left the world).
    void FlushExits(const std::vector<Collider2D*>& colliders);
    bool Touching(const Collider2D* a, const Collider2D* b) const;
    void Clear();
    size_t pairCount() const { return pairs_.size(); }
    // A collider moved to another body (whose object's components hear it too).
    void NoteAttachmentChanged() { ++attachments_; }
    // Called before a collider's listeners are looked up during a dispatch.
    void BeforeLookup();
    // How many pairs the last dispatch looked at (for tests of the shortcut).
    size_t lastVisited() const { return lastVisited_; }
    // Changes whenever who listens to a collider may have changed.
    uint64_t ListenersVersion() const;

private:
    using Key = std::pair<int, int>;  // instance ids, lower first
    struct Pair {
        // a has the lower instance id. Plain pointers: a collider leaving the
        // world flushes its pairs, so no pair outlives its colliders.
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        std::vector<b2Contact*> contacts;
        bool reported = false;         // enter was sent
        bool reportedTrigger = false;  // ... as a trigger
        // Velocities when they met, for the enter call (side a, side b).
        b2Vec2 enterV[2];
        float enterW[2] = {0, 0};
        unsigned emptiedIn = 0;  // the dispatch during which its last contact ended
    };
    using Iterator = std::map<Key, Pair>::iterator;
    static Key KeyOf(const Collider2D* a, const Collider2D* b);
    // Sends what the pair's state calls for; returns where to go on from (the
    // pair may be gone, and calls may have removed others).
    Iterator Process(Iterator it, bool flushing);

    // Impulses of contacts that began this step. A contact that begins in the
    // time-of-impact pass keeps none in its manifold, yet the enter call
    // should tell how hard the bodies met.
    struct Fresh {
        b2Contact* contact;
        float normal[b2_maxManifoldPoints];
        float tangent[b2_maxManifoldPoints];
    };
    std::vector<Fresh> fresh_;
    const Fresh* FreshOf(const b2Contact* contact) const;

    std::map<Key, Pair> pairs_;
    bool dispatching_ = false;
    unsigned serial_ = 0;

    // A pair whose colliders nobody listens to, that neither began nor ended,
    // has nothing to send: while no object gains or loses a component and no
    // collider changes body, a dispatch visits only the pairs that began or
    // ended since (touched_) and those someone listens to (heard_, sorted).
    void Heard(std::vector<Key>& into, const std::vector<Key>& keys);
    void CatchUp();
    std::vector<Key> touched_;
    std::vector<Key> heard_;
    uint64_t heardVersion_ = ~uint64_t(0);
    uint64_t attachments_ = 0;
    // While a shortcut dispatch runs: the pairs it visits, the one it is at, the version it started at.
    bool shortcut_ = false;
    std::vector<Key> visit_;
    Key current_{0, 0};
    uint64_t dispatchVersion_ = 0;
    size_t lastVisited_ = 0;
};

}  // namespace dw::detail
