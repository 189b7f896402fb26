#include "engine/physics/detail/ContactTracker.h"

#include <algorithm>
#include <functional>
#include <typeinfo>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/detail/HookGuard.h"
#include "engine/core/detail/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "engine/physics/detail/PhysicsBody.h"

namespace dw::detail {
namespace {

enum class Kind { Enter, Stay, Exit };

Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

b2Body* BodyOf(const Collider2D* c) { return c && c->attachment() ? c->attachment()->body : nullptr; }

Vector2 V2(b2Vec2 v) { return {v.x, v.y}; }

// The engine's own components have nothing to hear; skipping them saves
// building collision records nobody reads. Told apart by their registered
// schema, a pointer compare (typeid compares names).
bool IsSilent(const Component* c) {
    static const ComponentSchema* const silent[] = {
        ComponentRegistry::Find(typeid(Transform)),        ComponentRegistry::Find(typeid(Rigidbody2D)),
        ComponentRegistry::Find(typeid(BoxCollider2D)),    ComponentRegistry::Find(typeid(CircleCollider2D)),
        ComponentRegistry::Find(typeid(PolygonCollider2D)), ComponentRegistry::Find(typeid(EdgeCollider2D)),
        ComponentRegistry::Find(typeid(WheelJoint2D)),     ComponentRegistry::Find(typeid(HingeJoint2D)),
        ComponentRegistry::Find(typeid(SpringJoint2D))};
    const ComponentSchema* s = c->schema();
    if (!s) return false;
    for (const ComponentSchema* q : silent)
        if (s == q) return true;
    return false;
}

GameObject* BodyObjectOf(const Collider2D* c) {
    Rigidbody2D* rb = c->attachedRigidbody();
    return rb && rb->gameObject() != c->gameObject() ? rb->gameObject() : nullptr;
}

// Whether any component of the collider's object, or of its body's object, would hear it.
bool AnyListener(const Collider2D* c) {
    for (const GameObject* o : {c->gameObject(), BodyObjectOf(c)})
        if (o)
            for (const auto& comp : o->components())
                if (comp->IsAlive() && !IsSilent(comp.get())) return true;
    return false;
}

// The same, kept while no component comes or goes and no collider changes body.
bool Listens(Collider2D* c, uint64_t version) {
    if (c->listensAt != version) {
        c->listens = AnyListener(c);
        c->listensAt = version;
    }
    return c->listens;
}

struct Motion {
    b2Vec2 v{0, 0};
    float w = 0;
    b2Vec2 centre{0, 0};
};

Motion MotionOf(const Collider2D* c) {
    Motion m;
    if (b2Body* b = BodyOf(c)) {
        m.v = b->GetLinearVelocity();
        m.w = b->GetAngularVelocity();
        m.centre = b->GetWorldCenter();
    }
    return m;
}

b2Vec2 PointVelocity(const Motion& m, b2Vec2 p) { return m.v + b2Cross(m.w, p - m.centre); }

// Impulses by contact point: from the step's solver reports for new contacts, else the manifold's.
using ImpulseSource = std::function<bool(const b2Contact*, int point, float& normal, float& tangent)>;

void Fill(Collision2D& col, Collider2D* self, Collider2D* other, const Motion& selfMotion, const Motion& otherMotion,
          const std::vector<b2Contact*>* contacts, const ImpulseSource& impulses = {}) {
    col.collider = other;
    col.otherCollider = self;
    col.rigidbody = other->attachedRigidbody();
    col.otherRigidbody = self->attachedRigidbody();
    col.gameObject = other->gameObject();
    col.transform = other->transform();
    col.relativeVelocity = V2(otherMotion.v - selfMotion.v);
    col.contacts.clear();
    if (!contacts) return;
    for (b2Contact* ct : *contacts) {
        const b2Manifold* m = ct->GetManifold();
        if (m->pointCount == 0) continue;
        b2WorldManifold wm;
        ct->GetWorldManifold(&wm);
        // Box2D's normal points from fixture A to B; ours from the incoming collider to this one.
        const b2Vec2 n = ColliderOf(ct->GetFixtureA()) == self ? -wm.normal : wm.normal;
        for (int i = 0; i < m->pointCount; ++i) {
            ContactPoint2D cp;
            cp.point = V2(wm.points[i]);
            cp.normal = V2(n);
            cp.separation = wm.separations[i];
            cp.normalImpulse = m->points[i].normalImpulse;
            cp.tangentImpulse = m->points[i].tangentImpulse;
            if (impulses) impulses(ct, i, cp.normalImpulse, cp.tangentImpulse);
            cp.relativeVelocity = V2(PointVelocity(otherMotion, wm.points[i]) - PointVelocity(selfMotion, wm.points[i]));
            cp.collider = other;
            cp.otherCollider = self;
            col.contacts.push_back(cp);
        }
    }
}

// Counts the calls made, so a pair that no call came between can skip looking itself up again.
unsigned gCalls = 0;

void Call(Component* c, Kind kind, bool trigger, Collider2D* other, const Collision2D& col) {
    ++gCalls;
    if (trigger) {
        switch (kind) {
            case Kind::Enter: GuardedHook(c, "OnTriggerEnter2D", [&] { c->OnTriggerEnter2D(other); }); break;
            case Kind::Stay: GuardedHook(c, "OnTriggerStay2D", [&] { c->OnTriggerStay2D(other); }); break;
            case Kind::Exit: GuardedHook(c, "OnTriggerExit2D", [&] { c->OnTriggerExit2D(other); }); break;
        }
    } else {
        switch (kind) {
            case Kind::Enter: GuardedHook(c, "OnCollisionEnter2D", [&] { c->OnCollisionEnter2D(col); }); break;
            case Kind::Stay: GuardedHook(c, "OnCollisionStay2D", [&] { c->OnCollisionStay2D(col); }); break;
            case Kind::Exit: GuardedHook(c, "OnCollisionExit2D", [&] { c->OnCollisionExit2D(col); }); break;
        }
    }
}

// Every component of the collider's object and, for a collider on a child,
// of its body's object hears it (disabled ones too, so they can switch
// themselves on). A call may destroy, move or end anything, so before each
// call both colliders must still be there and, for enter and stay, the pair
// still touching. The collision record is made for the first listener only.
// Returns whether anyone was called.
// `serial` (non-zero) lets a dispatch look at each collider's listeners once;
// a component added by a call hears from the next step on.
template <class Build, class StillOn>
bool Tell(ContactTracker& tracker, Collider2D* self, Collider2D* other, Kind kind, bool trigger, const Build& build,
          const StillOn& stillOn, bool& stop, unsigned serial) {
    tracker.BeforeLookup();
    if (serial != 0 && self->listenersSeenIn == serial && !self->hasListeners) return false;
    GameObject* own = self->gameObject();
    GameObject* bodyObject = BodyObjectOf(self);
    // Most sides of most contacts have nobody listening: look before paying for handles.
    if (serial == 0 || self->listenersSeenIn != serial) {
        self->hasListeners = Listens(self, tracker.ListenersVersion());
        self->listenersSeenIn = serial;
    }
    if (!self->hasListeners) return false;
    const Ref<GameObject> objects[2] = {own, bodyObject};
    Collision2D col;
    bool built = false, called = false;
    for (const Ref<GameObject>& ref : objects) {
        for (size_t i = 0;; ++i) {
            GameObject* o = ref.get();
            if (!o || i >= o->components().size()) break;
            Component* c = o->components()[i].get();
            if (!c->IsAlive() || IsSilent(c)) continue;
            if (!IsAlive(self) || !IsAlive(other) || !stillOn()) {
                stop = true;
                return called;
            }
            if (!trigger && !built) {
                build(col);
                built = true;
            }
            Call(c, kind, trigger, other, col);
            called = true;
        }
    }
    return called;
}

}  // namespace

ContactTracker::Key ContactTracker::KeyOf(const Collider2D* a, const Collider2D* b) {
    const int ia = a->GetInstanceID(), ib = b->GetInstanceID();
    return ia < ib ? Key{ia, ib} : Key{ib, ia};
}

void ContactTracker::BeginContact(b2Contact* contact) {
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb || ca == cb) return;
    auto [it, inserted] = pairs_.try_emplace(KeyOf(ca, cb));
    Pair& p = it->second;
    if (inserted) {
        const bool aFirst = ca->GetInstanceID() < cb->GetInstanceID();
        p.a = aFirst ? ca : cb;
        p.b = aFirst ? cb : ca;
    }
    p.contacts.push_back(contact);
    touched_.push_back(it->first);
    fresh_.push_back({contact, {0, 0}, {0, 0}});
    if (p.contacts.size() == 1 && !p.reported) {
        // The speed they meet with, before the solver pushes them apart.
        const b2Body* ba = BodyOf(p.a);
        const b2Body* bb = BodyOf(p.b);
        p.enterV[0] = ba ? ba->GetLinearVelocity() : b2Vec2(0, 0);
        p.enterW[0] = ba ? ba->GetAngularVelocity() : 0;
        p.enterV[1] = bb ? bb->GetLinearVelocity() : b2Vec2(0, 0);
        p.enterW[1] = bb ? bb->GetAngularVelocity() : 0;
    }
}

void ContactTracker::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
    for (Fresh& f : fresh_) {
        if (f.contact != contact) continue;
        for (int i = 0; i < impulse->count && i < b2_maxManifoldPoints; ++i) {
            f.normal[i] += impulse->normalImpulses[i];
            f.tangent[i] += impulse->tangentImpulses[i];
        }
        return;
    }
}

const ContactTracker::Fresh* ContactTracker::FreshOf(const b2Contact* contact) const {
    for (const Fresh& f : fresh_)
        if (f.contact == contact) return &f;
    return nullptr;
}

void ContactTracker::EndContact(b2Contact* contact) {
    std::erase_if(fresh_, [contact](const Fresh& f) { return f.contact == contact; });
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb || ca == cb) return;
    auto it = pairs_.find(KeyOf(ca, cb));
    if (it == pairs_.end()) return;
    std::erase(it->second.contacts, contact);
    touched_.push_back(it->first);
    if (dispatching_ && it->second.contacts.empty()) it->second.emptiedIn = serial_;
}

bool ContactTracker::Touching(const Collider2D* a, const Collider2D* b) const {
    auto it = pairs_.find(KeyOf(a, b));
    return it != pairs_.end() && !it->second.contacts.empty();
}

void ContactTracker::Clear() {
    pairs_.clear();
    fresh_.clear();
    touched_.clear();
    heard_.clear();
    visit_.clear();
    heardVersion_ = ~uint64_t(0);
    shortcut_ = false;
}

uint64_t ContactTracker::ListenersVersion() const { return World::ComponentsVersion() + attachments_; }

void ContactTracker::Heard(std::vector<Key>& into, const std::vector<Key>& keys) {
    const uint64_t version = ListenersVersion();
    into.clear();
    for (const Key& k : keys) {
        auto it = pairs_.find(k);
        if (it != pairs_.end() && (Listens(it->second.a, version) || Listens(it->second.b, version))) into.push_back(k);
    }
}

void ContactTracker::BeforeLookup() {
    if (shortcut_ && ListenersVersion() != dispatchVersion_) CatchUp();
}

// A call changed who listens in the middle of a shortcut dispatch. A full
// dispatch would already have looked at the colliders of the pairs passed over
// (and found nobody), and keeps that answer for the rest of its pass; so do
// the same, then go on as a full dispatch.
void ContactTracker::CatchUp() {
    shortcut_ = false;
    for (auto it = pairs_.begin(); it != pairs_.end() && it->first < current_; ++it) {
        if (std::binary_search(visit_.begin(), visit_.end(), it->first)) continue;
        Pair& p = it->second;
        if (!p.a->IsAlive() || !p.b->IsAlive() || p.contacts.empty()) continue;
        for (Collider2D* c : {p.a, p.b}) {
            if (c->listenersSeenIn == serial_) continue;
            c->listenersSeenIn = serial_;
            c->hasListeners = c->listensAt == dispatchVersion_ ? c->listens : AnyListener(c);
        }
    }
}

void ContactTracker::Dispatch() {
    if (dispatching_) return;
    dispatching_ = true;
    ++serial_;
    // Pairs that begin or end during the calls are for the next dispatch.
    std::vector<Key> touched;
    touched.swap(touched_);
    bool full = true;
    if (ListenersVersion() == heardVersion_) {
        std::sort(touched.begin(), touched.end());
        touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
        visit_.clear();
        std::set_union(touched.begin(), touched.end(), heard_.begin(), heard_.end(), std::back_inserter(visit_));
        lastVisited_ = visit_.size();
        dispatchVersion_ = heardVersion_;
        shortcut_ = true;
        // Every pair someone hears is visited, so the visited ones found heard are all of them.
        // (A heard pair that a call ends stays on the list until the next dispatch misses it.)
        std::vector<Key> heard;
        for (const Key& k : visit_) {
            current_ = k;
            if (auto it = pairs_.find(k); it != pairs_.end()) {
                if (Listens(it->second.a, dispatchVersion_) || Listens(it->second.b, dispatchVersion_)) heard.push_back(k);
                Process(it, false);
            }
            BeforeLookup();  // the pairs passed over next could have someone listening now
            if (!shortcut_) break;
        }
        if (shortcut_) {
            shortcut_ = false;
            if (ListenersVersion() == dispatchVersion_) {
                heard_.swap(heard);
                full = false;
            }
        } else {
            for (auto it = pairs_.upper_bound(current_); it != pairs_.end();) it = Process(it, false);
        }
    } else {
        lastVisited_ = pairs_.size();
        for (auto it = pairs_.begin(); it != pairs_.end();) it = Process(it, false);
    }
    if (full) {
        std::vector<Key> all;
        all.reserve(pairs_.size());
        for (const auto& [key, pair] : pairs_) all.push_back(key);
        Heard(heard_, all);
    }
    heardVersion_ = ListenersVersion();
    fresh_.clear();
    dispatching_ = false;
}

void ContactTracker::FlushExits(const std::vector<Collider2D*>& colliders) {
    if (colliders.empty()) return;
    std::vector<int> ids;
    for (const Collider2D* c : colliders) ids.push_back(c->GetInstanceID());
    std::vector<Key> ended;
    for (const auto& [key, pair] : pairs_) {
        if (!pair.contacts.empty()) continue;
        if (std::find(ids.begin(), ids.end(), key.first) != ids.end() ||
            std::find(ids.begin(), ids.end(), key.second) != ids.end())
            ended.push_back(key);
    }
    for (const Key& k : ended)
        if (auto it = pairs_.find(k); it != pairs_.end()) Process(it, true);
}

ContactTracker::Iterator ContactTracker::Process(Iterator it, bool flushing) {
    const Key key = it->first;
    Pair& p = it->second;
    Collider2D* a = p.a;
    Collider2D* b = p.b;
    // Destroyed by a call earlier in this dispatch: its own exit went out then.
    if (!a->IsAlive() || !b->IsAlive()) return pairs_.erase(it);
    const bool trigger = a->isTrigger() || b->isTrigger();
    const unsigned serial = flushing ? 0 : serial_;
    bool stop = false;
    const auto always = [] { return true; };
    const auto exitRecord = [&](Collider2D* self, Collider2D* other) {
        return [=](Collision2D& col) { Fill(col, self, other, MotionOf(self), MotionOf(other), nullptr); };
    };

    if (p.contacts.empty()) {
        // Emptied by a call during this dispatch (a shape rebuilt): the next step decides.
        if (!flushing && dispatching_ && p.emptiedIn == serial_) return std::next(it);
        const bool wasReported = p.reported, asTrigger = p.reportedTrigger;
        auto next = pairs_.erase(it);
        if (!wasReported) return next;
        bool called = Tell(*this, a, b, Kind::Exit, asTrigger, exitRecord(a, b), always, stop, serial);
        if (!stop) called |= Tell(*this, b, a, Kind::Exit, asTrigger, exitRecord(b, a), always, stop, serial);
        return called || stop ? pairs_.upper_bound(key) : next;
    }

    if (p.reported && p.reportedTrigger != trigger) {
        // Became (or stopped being) a trigger while touching: close the old kind, open the new.
        const bool old = p.reportedTrigger;
        p.reported = false;
        Tell(*this, a, b, Kind::Exit, old, exitRecord(a, b), always, stop, serial);
        if (!stop) Tell(*this, b, a, Kind::Exit, old, exitRecord(b, a), always, stop, serial);
        auto again = pairs_.find(key);
        return again == pairs_.end() ? pairs_.upper_bound(key) : Process(again, flushing);
    }

    Kind kind = Kind::Stay;
    if (!p.reported) {
        p.reported = true;
        p.reportedTrigger = trigger;
        kind = Kind::Enter;
    }
    // Until a call is made the pair is as it was checked above.
    const unsigned calls = gCalls;
    const Pair* here = &p;
    const auto stillOn = [this, key, calls] {
        if (gCalls == calls) return true;
        auto found = pairs_.find(key);
        return found != pairs_.end() && !found->second.contacts.empty();
    };
    // Made when a listener is found, from the pair as it is then.
    const auto record = [this, key, kind, calls, here](int side, Collider2D* self, Collider2D* other) {
        return [=, this](Collision2D& col) {
            const Pair& q = gCalls == calls ? *here : pairs_.find(key)->second;
            Motion ms = MotionOf(self), mo = MotionOf(other);
            ImpulseSource impulses;
            if (kind == Kind::Enter) {
                ms.v = q.enterV[side];
                ms.w = q.enterW[side];
                mo.v = q.enterV[1 - side];
                mo.w = q.enterW[1 - side];
                impulses = [this](const b2Contact* c, int i, float& normal, float& tangent) {
                    const Fresh* f = FreshOf(c);
                    if (!f) return false;
                    normal = f->normal[i];
                    tangent = f->tangent[i];
                    return true;
                };
            }
            Fill(col, self, other, ms, mo, &q.contacts, impulses);
        };
    };
    bool called = Tell(*this, a, b, kind, trigger, record(0, a, b), stillOn, stop, serial);
    if (!stop) called |= Tell(*this, b, a, kind, trigger, record(1, b, a), stillOn, stop, serial);
    if (shortcut_) return pairs_.end();  // a shortcut dispatch goes on by key, not from here
    return called || stop ? pairs_.upper_bound(key) : std::next(it);
}

}  // namespace dw::detail
