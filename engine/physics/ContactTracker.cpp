#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <functional>
#include <typeinfo>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/physics/WheelJoint2D.h"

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

// The objects that hear about a collider's contacts: its own and, for a
// collider on a child, the object of the body it belongs to.
struct Listeners {
    GameObject* objects[2] = {nullptr, nullptr};
    bool any = false;
};

Listeners ListenersOf(Collider2D* c) {
    Listeners l;
    l.objects[0] = c->gameObject();
    if (Rigidbody2D* rb = c->attachedRigidbody(); rb && rb->gameObject() != l.objects[0]) l.objects[1] = rb->gameObject();
    for (GameObject* o : l.objects) {
        if (!o) continue;
        for (const auto& comp : o->components())
            if (comp->IsAlive() && !IsSilent(comp.get())) l.any = true;
    }
    return l;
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

void Call(Component* c, Kind kind, bool trigger, Collider2D* other, const Collision2D& col) {
    if (trigger) {
        switch (kind) {
            case Kind::Enter: c->OnTriggerEnter2D(other); break;
            case Kind::Stay: c->OnTriggerStay2D(other); break;
            case Kind::Exit: c->OnTriggerExit2D(other); break;
        }
    } else {
        switch (kind) {
            case Kind::Enter: c->OnCollisionEnter2D(col); break;
            case Kind::Stay: c->OnCollisionStay2D(col); break;
            case Kind::Exit: c->OnCollisionExit2D(col); break;
        }
    }
}

// Every component of the listening objects hears it (disabled ones too, so
// they can switch themselves on). A call may destroy, move or end anything,
// so before each call both colliders must still be there and, for enter and
// stay, the pair still touching.
template <class StillOn>
bool Tell(const Listeners& l, Kind kind, bool trigger, Collider2D* self, Collider2D* other, const Collision2D& col,
          const StillOn& stillOn) {
    const Ref<GameObject> objects[2] = {l.objects[0], l.objects[1]};
    for (const Ref<GameObject>& ref : objects) {
        for (size_t i = 0;; ++i) {
            GameObject* o = ref.get();
            if (!o || i >= o->components().size()) break;
            Component* c = o->components()[i].get();
            if (!c->IsAlive() || IsSilent(c)) continue;
            if (!IsAlive(self) || !IsAlive(other) || !stillOn()) return false;
            Call(c, kind, trigger, other, col);
        }
    }
    return true;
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
        p.a.reset(aFirst ? ca : cb);
        p.b.reset(aFirst ? cb : ca);
    }
    p.contacts.push_back(contact);
    fresh_.push_back({contact, {0, 0}, {0, 0}});
    if (p.contacts.size() == 1 && !p.reported) {
        // The speed they meet with, before the solver pushes them apart.
        const b2Body* ba = BodyOf(p.a.get());
        const b2Body* bb = BodyOf(p.b.get());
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
    if (it != pairs_.end()) std::erase(it->second.contacts, contact);
}

bool ContactTracker::Touching(const Collider2D* a, const Collider2D* b) const {
    auto it = pairs_.find(KeyOf(a, b));
    return it != pairs_.end() && !it->second.contacts.empty();
}

void ContactTracker::Clear() {
    pairs_.clear();
    fresh_.clear();
    keys_.clear();
}

void ContactTracker::Dispatch() {
    if (dispatching_) return;
    dispatching_ = true;
    keys_.clear();
    for (const auto& [key, pair] : pairs_) keys_.push_back({key, pair.contacts.empty()});
    for (size_t i = 0; i < keys_.size(); ++i) Process(keys_[i].first, keys_[i].second);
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
    for (const Key& k : ended) Process(k, true);
}

void ContactTracker::Process(const Key& key, bool mayEnd) {
    auto it = pairs_.find(key);
    if (it == pairs_.end()) return;
    Pair& p = it->second;
    Collider2D* a = p.a.get();
    Collider2D* b = p.b.get();
    if (!a || !b) {
        // A side vanished without leaving the world properly; nobody is left to tell.
        pairs_.erase(it);
        return;
    }
    const bool trigger = a->isTrigger() || b->isTrigger();
    Kind kind;
    bool asTrigger = trigger;
    if (p.contacts.empty()) {
        // Emptied by a call during this dispatch (a shape rebuilt): the next step decides.
        if (!mayEnd) return;
        const bool wasReported = p.reported;
        asTrigger = p.reportedTrigger;
        pairs_.erase(it);
        if (!wasReported) return;
        kind = Kind::Exit;
    } else if (p.reported && p.reportedTrigger != trigger) {
        // Became (or stopped being) a trigger while touching: close the old kind, open the new.
        const bool old = p.reportedTrigger;
        p.reported = false;
        const Listeners la = ListenersOf(a), lb = ListenersOf(b);
        const Motion ma = MotionOf(a), mb = MotionOf(b);
        Collision2D none;
        const auto always = [] { return true; };
        if (la.any) {
            Fill(none, a, b, ma, mb, nullptr);
            Tell(la, Kind::Exit, old, a, b, none, always);
        }
        if (lb.any) {
            Fill(none, b, a, mb, ma, nullptr);
            Tell(lb, Kind::Exit, old, b, a, none, always);
        }
        Process(key, mayEnd);
        return;
    } else if (!p.reported) {
        p.reported = true;
        p.reportedTrigger = trigger;
        kind = Kind::Enter;
    } else {
        kind = Kind::Stay;
    }

    const Listeners la = ListenersOf(a), lb = ListenersOf(b);
    if (!la.any && !lb.any) return;
    // Both records are made before any call: a call may end the pair.
    Collision2D colA, colB;
    if (!asTrigger) {
        Motion ma = MotionOf(a), mb = MotionOf(b);
        const std::vector<b2Contact*>* contacts = nullptr;
        if (kind != Kind::Exit) {
            auto found = pairs_.find(key);
            if (found != pairs_.end()) {
                contacts = &found->second.contacts;
                if (kind == Kind::Enter) {
                    ma.v = found->second.enterV[0];
                    ma.w = found->second.enterW[0];
                    mb.v = found->second.enterV[1];
                    mb.w = found->second.enterW[1];
                }
            }
        }
        ImpulseSource impulses;
        if (kind == Kind::Enter)
            impulses = [this](const b2Contact* c, int i, float& normal, float& tangent) {
                const Fresh* f = FreshOf(c);
                if (!f) return false;
                normal = f->normal[i];
                tangent = f->tangent[i];
                return true;
            };
        if (la.any) Fill(colA, a, b, ma, mb, contacts, impulses);
        if (lb.any) Fill(colB, b, a, mb, ma, contacts, impulses);
    }
    const auto stillOn = [&] {
        if (kind == Kind::Exit) return true;
        auto found = pairs_.find(key);
        return found != pairs_.end() && !found->second.contacts.empty();
    };
    if (la.any && !Tell(la, kind, asTrigger, a, b, colA, stillOn)) return;
    if (lb.any) Tell(lb, kind, asTrigger, b, a, colB, stillOn);
}

}  // namespace dw::detail
