/*
 * Ties a component's shape to a Box2D body. RefreshAttachment picks the nearest usable
 * Rigidbody2D, or gives the collider a static body of its own, and attaching builds the fixtures
 * through the subclass's BuildShapes. A changed shape, offset or trigger flag destroys and
 * recreates the fixtures, while friction, bounciness and layer filters are updated in place. The
 * fixtures belong to Box2D and fixtures_ only points at them, so the list has to be cleared
 * whenever they go.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/PhysicsBody.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace dw {

using detail::PhysicsBody;
using detail::PhysicsWorld;

namespace detail {

// Scales first, then turns, then moves. With sx 2, a quarter turn and the origin at (5, 0), the
// local point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
Vector2 ShapeFrame::Apply(Vector2 local) const {
    const float px = local.x * sx, py = local.y * sy;
    const float c = std::cos(angle), s = std::sin(angle);
    return {x + c * px - s * py, y + s * px + c * py};
}

float ShapeFrame::RadiusScale() const { return std::max(std::fabs(sx), std::fabs(sy)); }

bool ShapeFrame::SameAs(const ShapeFrame& o) const {
    // The tolerance grows with the value: 0.00001 near 0, about 0.001 near 99. It keeps rounding
    // noise in the transforms from causing rebuilds.
    auto near = [](float a, float b) { return std::fabs(a - b) <= 1e-5f * (1 + std::fabs(a)); };
    return near(x, o.x) && near(y, o.y) && near(angle, o.angle) && near(sx, o.sx) && near(sy, o.sy);
}

}  // namespace detail

Collider2D::Collider2D() { callbacks_ = 0; }

Collider2D::~Collider2D() { Detach(); }

void Collider2D::OnEnable() {
    // Must be set before RefreshAttachment, which does nothing for a collider that is not live.
    live_ = true;
    transform_ = transform();
    warned_ = false;
    seenStamp = transform()->changeStamp();
    RefreshAttachment();
}

void Collider2D::OnDisable() {
    // Cleared first, so that RefreshAttachment can't attach the collider again from here on.
    live_ = false;
    Detach();
    PhysicsWorld::Get().contacts().FlushExits({this});
}

// Forgets the fixtures and bodies without asking Box2D to destroy them, unlike Detach. The
// collider then stays out of the world until OnEnable runs again.
void Collider2D::OnWorldReset() {
    fixtures_.clear();
    attached_ = nullptr;
    ownBody_.reset();
    live_ = false;
}

// Searches this object first and then each parent, so the nearest body wins. A Rigidbody2D that
// isn't alive or has no Box2D body is passed over and the search carries on upwards.
Rigidbody2D* Collider2D::FindBody() const {
    for (const GameObject* o = gameObject(); o; o = o->parentObject())
        for (const auto& c : o->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->IsAlive() && rb->body()) return rb;
    return nullptr;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (attached_) return attached_->rigidbody;
    return FindBody();
}

void Collider2D::RefreshAttachment() {
    if (!live_) return;
    Rigidbody2D* rb = FindBody();
    PhysicsBody* target = rb ? rb->record() : nullptr;
    if (target) {
        // Already on the right body: the fixtures are rebuilt only if the collider's place or
        // scale relative to it has changed.
        if (attached_ == target) {
            if (NeedsRebuild()) Rebuild();
            return;
        }
        // A collider sits on one body at a time. Detach also drops the static body it may have
        // owned until now.
        Detach();
        AttachTo(target);
        return;
    }
    if (attached_ && attached_ == ownBody_.get()) {
        if (NeedsRebuild()) Rebuild();
        return;
    }
    Detach();
    MakeOwnBody();
    // ownBody_ is still null if the world gave no body; the collider then stays unattached.
    if (ownBody_) AttachTo(ownBody_.get());
}

void Collider2D::MakeOwnBody() {
    auto rec = std::make_unique<PhysicsBody>();
    rec->owner = this;
    rec->transform = transform();
    b2BodyDef def;
    def.type = b2_staticBody;
    PhysicsWorld::PoseOf(transform(), def.position, def.angle);
    auto& pw = PhysicsWorld::Get();
    rec->body = pw.CreateBody(def, rec.get());
    // The record is handed to ownBody_ only once the body exists; on this early return it is
    // simply freed.
    if (!rec->body) return;
    rec->seenStamp = transform()->changeStamp();
    rec->seenScale = transform()->lossyScale();
    pw.Add(rec.get());
    ownBody_ = std::move(rec);
}

void Collider2D::DropOwnBody() {
    if (!ownBody_) return;
    auto& pw = PhysicsWorld::Get();
    if (ownBody_->body) pw.DestroyBody(ownBody_->body);
    // The world is told to drop the record before the reset below frees it.
    pw.Remove(ownBody_.get());
    ownBody_.reset();
}

void Collider2D::AttachTo(PhysicsBody* body) {
    // Set before CreateFixtures, which reads the body from here. The rigidbody is notified last,
    // when the new fixtures are there to be counted in its mass.
    attached_ = body;
    PhysicsWorld::Get().contacts().NoteAttachmentChanged();
    PhysicsWorld::Get().NoteCollidersChanged();
    body->colliders.push_back(this);
    seenStamp = transform()->changeStamp();
    CreateFixtures();
    if (body->rigidbody) body->rigidbody->OnCollidersChanged();
}

void Collider2D::Detach() {
    if (!attached_) {
        DropOwnBody();
        return;
    }
    // Has to run while attached_ still names the body that holds the fixtures. For the same reason
    // the rigidbody is copied out before attached_ is cleared, and the collider's own body, which
    // attached_ may point to, is dropped last.
    DestroyFixtures();
    std::erase(attached_->colliders, this);
    Rigidbody2D* rb = attached_->rigidbody;
    attached_ = nullptr;
    PhysicsWorld::Get().contacts().NoteAttachmentChanged();
    PhysicsWorld::Get().NoteCollidersChanged();
    if (rb && rb->IsAlive()) rb->OnCollidersChanged();
    DropOwnBody();
}

detail::ShapeFrame Collider2D::CurrentFrame(const PhysicsBody& body) const {
    const Transform* t = transform();
    const Vector3 s = t->lossyScale();
    detail::ShapeFrame f;
    f.sx = s.x;
    f.sy = s.y;
    // On the body's own object the relative pose is zero, so only the scale matters and moving the
    // object never calls for a rebuild.
    if (body.transform == t) return f;
    // A collider on a child: its pose relative to the body's object.
    b2Vec2 bp, cp;
    float ba, ca;
    PhysicsWorld::PoseOf(body.transform, bp, ba);
    PhysicsWorld::PoseOf(t, cp, ca, ba);
    // Turns the world offset back into the body's axes. For a body at (10, 0) turned 90 degrees
    // and a child at (10, 2), the offset (0, 2) becomes (2, 0).
    const b2Vec2 local = b2MulT(b2Rot(ba), cp - bp);
    f.x = local.x;
    f.y = local.y;
    f.angle = ca - ba;
    return f;
}

bool Collider2D::NeedsRebuild() const {
    return attached_ && !CurrentFrame(*attached_).SameAs(builtFrame_);
}

void Collider2D::CreateFixtures() {
    if (!attached_ || !attached_->body) return;
    b2Body* body = attached_->body;
    if (body->GetWorld()->IsLocked()) {
        Log::Error(PhysicsWorld::Describe(this) + ": shapes can't change while the world steps");
        return;
    }
    // Recorded even if BuildShapes then adds nothing, so a degenerate shape isn't tried again on
    // every refresh, only when the frame or a setting changes.
    builtFrame_ = CurrentFrame(*attached_);
    b2FixtureDef def;
    def.friction = friction_;
    def.restitution = bounciness_;
    def.density = 0;  // the body's mass is worked out by Rigidbody2D, not by Box2D
    def.isSensor = isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    const detail::LayerMatrix& layers = PhysicsWorld::Get().layers();
    filterLayer_ = gameObject()->layer;
    filterVersion_ = layers.version();
    def.filter = layers.FilterFor(filterLayer_);
    const size_t before = fixtures_.size();
    BuildShapes(builtFrame_, [&](const b2Shape& shape) {
        def.shape = &shape;
        // CreateFixture clones the shape, which is why BuildShapes can pass one that lives on its
        // stack.
        fixtures_.push_back(body->CreateFixture(&def));
    });
    // Having a shape again re-arms the warning for the next time it degenerates.
    if (fixtures_.size() > before) warned_ = false;
}

void Collider2D::DestroyFixtures() {
    if (!attached_ || !attached_->body) {
        fixtures_.clear();
        return;
    }
    for (b2Fixture* f : fixtures_) attached_->body->DestroyFixture(f);
    fixtures_.clear();
}

bool Collider2D::FilterStale(uint32_t matrixVersion) const {
    return gameObject()->layer != filterLayer_ || filterVersion_ != matrixVersion;
}

void Collider2D::RefreshFilter() {
    const detail::LayerMatrix& layers = PhysicsWorld::Get().layers();
    // Recorded before the early returns, so FilterStale stops reporting this collider even when it
    // has no fixtures to update.
    filterLayer_ = gameObject()->layer;
    filterVersion_ = layers.version();
    if (fixtures_.empty() || !attached_ || !attached_->body) return;
    const b2Filter want = layers.FilterFor(filterLayer_);
    // The fixtures all get the same filter, so the first one stands for the rest.
    const b2Filter& had = fixtures_.front()->GetFilterData();
    if (had.categoryBits == want.categoryBits && had.maskBits == want.maskBits) return;
    b2Body* body = attached_->body;
    b2AABB reach;
    bool first = true;
    for (b2Fixture* f : fixtures_) {
        f->SetFilterData(want);
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, body->GetTransform(), i);
            if (first) reach = box;
            else reach.Combine(box);
            first = false;
        }
    }
    // A disabled body has no contacts to begin or end, so nothing needs waking.
    if (!body->IsEnabled()) return;
    PhysicsWorld::Get().NoteRefiltered();
    // Box2D only looks at the pairs of awake bodies: wake everything the shapes
    // overlap, so new pairs begin and ended ones end at the next step even at rest.
    struct Waker final : b2QueryCallback {
        bool ReportFixture(b2Fixture* f) override {
            if (f->GetBody()->GetType() != b2_staticBody) f->GetBody()->SetAwake(true);
            return true;
        }
    } waker;
    body->GetWorld()->QueryAABB(&waker, reach);
    if (body->GetType() != b2_staticBody) body->SetAwake(true);
}

void Collider2D::Rebuild() {
    if (!attached_) return;
    // The old fixtures go first, since CreateFixtures appends to the list. The body's mass depends
    // on the shapes, so the rigidbody is told afterwards.
    DestroyFixtures();
    CreateFixtures();
    if (attached_->rigidbody) attached_->rigidbody->OnCollidersChanged();
}

void Collider2D::ShapeChanged() { Rebuild(); }

void Collider2D::WarnDegenerate(const std::string& what) {
    if (warned_) return;
    warned_ = true;
    Log::Warning(PhysicsWorld::Describe(this) + ": " + what + "; it has no shape until that changes");
}

void Collider2D::AccumulateMass(float& mass, double& cx, double& cy, double& inertia) const {
    for (const b2Fixture* f : fixtures_) {
        b2MassData md;
        f->GetShape()->ComputeMass(&md, density_);
        mass += md.mass;
        // Sums mass times centre, so the caller has to divide by the total mass: 2 kg at x = 1 and
        // 1 kg at x = 4 add up to 6, a centre of 2. Inertia can be added directly because Box2D
        // gives it about the shared body origin.
        cx += double(md.mass) * md.center.x;
        cy += double(md.mass) * md.center.y;
        inertia += md.I;
    }
}

void Collider2D::setIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider2D::setOffset(Vector2 offset) {
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) {
        Log::Warning(PhysicsWorld::Describe(this) + ": offset must be finite numbers; ignored");
        return;
    }
    if (offset == offset_) return;
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::setDensity(float density) {
    if (!std::isfinite(density) || density < 0) {
        Log::Warning(PhysicsWorld::Describe(this) + ": density must be 0 or more; ignored");
        return;
    }
    density_ = density;
    // The fixtures themselves carry density 0, so nothing is rebuilt; only the rigidbody's mass
    // data has to follow.
    if (attached_ && attached_->rigidbody) attached_->rigidbody->OnCollidersChanged();
}

namespace {
// Contacts keep the mixed friction and bounce of when they began; tell the live ones.
void RefreshContactMaterials(b2Body* body, const std::vector<b2Fixture*>& mine) {
    if (!body) return;
    for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next) {
        b2Contact* c = ce->contact;
        // The body's contact list also covers fixtures of other colliders on the same body; those
        // are left alone.
        const bool ours = std::find(mine.begin(), mine.end(), c->GetFixtureA()) != mine.end() ||
                          std::find(mine.begin(), mine.end(), c->GetFixtureB()) != mine.end();
        if (!ours) continue;
        c->ResetFriction();
        c->ResetRestitution();
    }
}
}  // namespace

void Collider2D::setFriction(float friction) {
    // Bad values become 0 here rather than being ignored as setDensity does.
    if (!std::isfinite(friction) || friction < 0) friction = 0;
    friction_ = friction;
    for (b2Fixture* f : fixtures_) f->SetFriction(friction);
    if (attached_) RefreshContactMaterials(attached_->body, fixtures_);
}

void Collider2D::setBounciness(float bounciness) {
    if (!std::isfinite(bounciness)) bounciness = 0;
    // Kept within 0 to 1, so 1.7 is stored as 1.
    bounciness_ = std::clamp(bounciness, 0.0f, 1.0f);
    for (b2Fixture* f : fixtures_) f->SetRestitution(bounciness_);
    if (attached_) RefreshContactMaterials(attached_->body, fixtures_);
}

Bounds2D Collider2D::bounds() const {
    if (fixtures_.empty() || !attached_ || !attached_->body) return {transform()->position().xy(), {}};
    // From the shapes rather than the broad-phase boxes, which a body out of the simulation lacks.
    const b2Transform& xf = attached_->body->GetTransform();
    b2AABB box;
    box.lowerBound.SetZero();
    box.upperBound.SetZero();
    bool first = true;
    for (const b2Fixture* f : fixtures_)
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB a;
            f->GetShape()->ComputeAABB(&a, xf, i);
            // The first box replaces the zeroed one; combining with it would stretch the bounds to
            // the world origin.
            if (first) box = a;
            else box.Combine(a);
            first = false;
        }
    const b2Vec2 c = box.GetCenter(), e = box.GetExtents();
    // Extents are half sizes: a shape from x = 1 to x = 5 has centre 3 and extent 2, giving a
    // width of 4.
    return {{c.x, c.y}, {2 * e.x, 2 * e.y}};
}

bool Collider2D::OverlapPoint(Vector2 p) const {
    for (const b2Fixture* f : fixtures_)
        if (f->TestPoint(b2Vec2(p.x, p.y))) return true;
    return false;
}

bool Collider2D::IsTouching(const Collider2D* other) const {
    return other && PhysicsWorld::Get().contacts().Touching(this, other);
}

}  // namespace dw
