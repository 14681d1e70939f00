/*
 * Keeps a Box2D world matched to the game objects and turns its contacts into enter, stay and exit
 * callbacks. Each step carries changed transforms into Box2D, lets it run, copies the poses back
 * and then delivers what touched. The contact listener only counts touching fixture pairs and
 * queues events; DispatchPending hands them to the behaviours later, outside Box2D's own step. A
 * collider hangs on the nearest Rigidbody2D above it that has a body, or else gets a static body
 * of its own. Callbacks may remove colliders and bodies, so Forget clears their pointers from the
 * events still being delivered.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <stdexcept>

namespace engine {
namespace {
inline b2Vec2 B2(glm::vec2 v) { return b2Vec2(v.x, v.y); }
inline glm::vec2 G(b2Vec2 v) { return {v.x, v.y}; }
inline glm::vec2 Scale2D(const Transform& t) { return glm::vec2(t.lossyScale()); }

// The transform's angle in radians, taken to the turn nearest `near` so that a body keeps
// counting whole turns when its object is rotated by hand.
float NearestAngle(float degrees, float nearRadians) {
    // With 10 degrees and a body at 725 degrees, the difference is 1.99 turns, which rounds to 2,
    // so the result is 730 degrees rather than a jump back to 10.
    float a = degrees * Mathf::Deg2Rad;
    const float turn = 2 * Mathf::PI;
    return a + turn * std::round((nearRadians - a) / turn);
}

// Builds fixtures on a body from a collider's convex pieces.
class FixtureSink final : public ShapeSink {
public:
    b2Body* body = nullptr;
    b2FixtureDef def;
    std::vector<b2Fixture*>* out = nullptr;
    glm::vec2 origin{0, 0};   // the collider's object in the body's frame
    float c = 1, s = 0;

    // Rotates by the angle whose cosine and sine are c and s, then shifts by origin. A quarter
    // turn (c = 0, s = 1) with origin (2, 0) takes (1, 0) to (2, 1). Scale is not applied here.
    glm::vec2 ToBody(glm::vec2 p) const { return origin + glm::vec2(c * p.x - s * p.y, s * p.x + c * p.y); }

    void AddCircle(glm::vec2 center, float radius) override {
        // The negated comparison also rejects a NaN radius; infinity needs the second test.
        if (!(radius > 0.5f * b2_linearSlop) || !std::isfinite(radius)) return;
        b2CircleShape shape;
        shape.m_p = B2(ToBody(center));
        shape.m_radius = radius;
        Create(shape);
    }

    void AddPolygon(const glm::vec2* points, int count) override {
        std::array<b2Vec2, b2_maxPolygonVertices> v;
        int n = 0;
        // Points closer together than this count as one. It is the tolerance b2PolygonShape::Set
        // welds with, so the count checked below is the one Box2D will arrive at.
        const float weld = 0.5f * b2_linearSlop;
        for (int i = 0; i < count && n < b2_maxPolygonVertices; ++i) {
            glm::vec2 p = ToBody(points[i]);
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
            bool unique = true;
            for (int k = 0; k < n; ++k)
                if (b2DistanceSquared(v[size_t(k)], B2(p)) < weld * weld) { unique = false; break; }
            if (unique) v[size_t(n++)] = B2(p);
        }
        // Welding can leave fewer than three points even when the caller passed more, and Box2D
        // can't build a polygon from those.
        if (n < 3) return;
        // Box2D needs a piece with real area; thin slivers are skipped.
        float best = 0;
        // Finds the largest cross product over all triples of vertices, which is twice the area of
        // the largest triangle among them. For (0,0), (1,0), (0,1) it is 1, for an area of 0.5.
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j)
                for (int k = j + 1; k < n; ++k)
                    best = std::max(best, std::fabs(b2Cross(v[size_t(j)] - v[size_t(i)], v[size_t(k)] - v[size_t(i)])));
        if (best < 4 * b2_linearSlop * b2_linearSlop) return;
        b2PolygonShape shape;
        shape.Set(v.data(), n);
        Create(shape);
    }

private:
    void Create(const b2Shape& shape) {
        def.shape = &shape;
        // CreateFixture clones the shape, so the caller's local shape may go out of scope
        // afterwards. The fixture is listed so that DestroyFixtures can find it.
        out->push_back(body->CreateFixture(&def));
    }
};
} // namespace

// Deliver puts the other party in `collider`, so these two lead to the object that was hit, not to
// the one receiving the callback.
GameObject& Collision2D::gameObject() const { return collider->gameObject(); }
Transform& Collision2D::transform() const { return collider->transform(); }

struct PhysicsWorld::Listener final : b2ContactListener {
    PhysicsWorld& world;
    explicit Listener(PhysicsWorld& w) : world(w) {}
    void BeginContact(b2Contact* c) override { world.OnBegin(c); }
    void EndContact(b2Contact* c) override { world.OnEnd(c); }
};

struct PhysicsWorld::Filter final : b2ContactFilter {
    PhysicsWorld& world;
    explicit Filter(PhysicsWorld& w) : world(w) {}
    // Replaces Box2D's default filter, so the category and mask bits of fixtures play no part.
    // Pieces of one collider never collide with each other, and the empty() test saves a set
    // lookup while no pair is ignored.
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        if (a == b) return false;
        if (!Physics2D::LayersCollide(a->gameObject().layer, b->gameObject().layer)) return false;
        return world.ignored_.empty() || !world.ignored_.contains(KeyOf(*a, *b));
    }
};

PhysicsWorld::PhysicsWorld() : listener_(std::make_unique<Listener>(*this)), filter_(std::make_unique<Filter>(*this)) {
    // A throw here leaves current_ pointing at the existing world, because the destructor doesn't
    // run for an object whose constructor threw.
    if (current_) throw std::logic_error("only one engine::PhysicsWorld may exist at a time");
    current_ = this;
    world_.SetContactListener(listener_.get());
    world_.SetContactFilter(filter_.get());
}

PhysicsWorld::~PhysicsWorld() {
    // listener_ is declared after world_ and so is destroyed before it; detaching it keeps the
    // world from holding a dead pointer.
    world_.SetContactListener(nullptr);
    // Colliders and bodies can outlive the world. Their links are reset so that they read as not
    // in a world, without touching Box2D objects that go away with world_.
    auto clear = [](Collider2D& c) {
        c.fixtures_.clear();
        c.b2body_ = nullptr;
        c.body_ = nullptr;
        c.ownsBody_ = false;
        c.staticSlot_ = -1;
    };
    for (auto* rb : bodies_) {
        for (auto* c : rb->colliders_) clear(*c);
        rb->colliders_.clear();
        rb->body_ = nullptr;
        rb->slot_ = -1;
    }
    for (Collider2D* c : statics_) clear(*c);
    current_ = nullptr;
}

PhysicsWorld& PhysicsWorld::Instance() {
    if (current_) return *current_;
    // The constructor sets current_, so later calls return above.
    return Runtime::current().AddSystem(std::make_unique<PhysicsWorld>());
}

PhysicsWorld::PairKey PhysicsWorld::KeyOf(const Collider2D& a, const Collider2D& b) {
    // Ordering the ids makes the key the same whichever way round the pair is given: ids 9 and 4
    // both ways give {4, 9}.
    uint64_t x = a.GetInstanceID(), y = b.GetInstanceID();
    return x < y ? PairKey{x, y} : PairKey{y, x};
}

// ---- colliders and bodies ----------------------------------------------------------------

Rigidbody2D* PhysicsWorld::NearestBody(const Collider2D& c) const {
    // The search starts at the collider's own object and skips a Rigidbody2D that has no Box2D
    // body at the moment, so the collider goes to the next one up.
    for (const Transform* t = &c.transform(); t; t = t->parent())
        for (auto& comp : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->body_) return rb;
    return nullptr;
}

void PhysicsWorld::AddCollider(Collider2D& c) {
    if (c.inWorld()) return;
    if (Rigidbody2D* rb = NearestBody(c)) {
        c.body_ = rb;
        c.b2body_ = rb->body_;
        rb->colliders_.push_back(&c);
        BuildFixtures(c);
        // The body's mass depends on its fixtures, so it is worked out again after they are built.
        rb->ApplyMass();
        return;
    }
    // With no body above, the collider gets a static one. body_ stays null, which is how the rest
    // of the code tells this case from a collider attached to a Rigidbody2D.
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = B2(c.transform().position2D());
    def.angle = c.transform().angle() * Mathf::Deg2Rad;
    c.b2body_ = world_.CreateBody(&def);
    c.ownsBody_ = true;
    // statics_ and staticPoses_ grow and shrink together, and staticSlot_ is the index into both.
    c.staticSlot_ = int(statics_.size());
    statics_.push_back(&c);
    staticPoses_.push_back({&c.transform(), nullptr, {}});
    staticPoses_.back().Take();
    // The copied pose is local, so a move of the parent wouldn't show in it; the stamp covers
    // that.
    if (const Transform* parent = staticPoses_.back().parent) c.stamp_.Take(*parent);
    BuildFixtures(c);
}

void PhysicsWorld::BuildFixtures(Collider2D& c) {
    FixtureSink sink;
    sink.body = c.b2body_;
    sink.out = &c.fixtures_;
    // Box2D shapes have no scale of their own, so the scale goes into the geometry. builtScale_
    // remembers it so that a later change can be noticed and the fixtures rebuilt.
    sink.scale = c.builtScale_ = Scale2D(c.transform());
    if (c.body_ && &c.body_->transform() != &c.transform()) {
        // A collider on a child: its pose within the body.
        const Transform& bt = c.body_->transform();
        float bodyAngle = bt.angle() * Mathf::Deg2Rad;
        // Turns the world offset back by the body's angle. With the body at (1, 1) turned 90
        // degrees and the child at (1, 3), d is (0, 2) and the origin comes out as (2, 0).
        float cs = std::cos(-bodyAngle), sn = std::sin(-bodyAngle);
        glm::vec2 d = c.transform().position2D() - bt.position2D();
        sink.origin = {cs * d.x - sn * d.y, sn * d.x + cs * d.y};
        float rel = c.transform().angle() * Mathf::Deg2Rad - bodyAngle;
        sink.c = std::cos(rel);
        sink.s = std::sin(rel);
    }
    sink.def.friction = c.material_.friction;
    sink.def.restitution = c.material_.bounciness;
    sink.def.density = 1;
    sink.def.isSensor = c.isTrigger_;
    // ColliderOf reads this back, and the filter, contact and query code dereferences it
    // unchecked, so each fixture in this world must carry its collider.
    sink.def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c.BuildShapes(sink);
}

void PhysicsWorld::DestroyFixtures(Collider2D& c) {
    // Destroying a fixture ends its touching contacts at once, and OnEnd then reads the collider's
    // body_. The collider's body links must therefore still be set here. This queues exits but
    // runs no callbacks.
    for (b2Fixture* f : c.fixtures_) c.b2body_->DestroyFixture(f);
    c.fixtures_.clear();
}

void PhysicsWorld::RemoveCollider(Collider2D& c, bool notify) {
    if (!c.inWorld()) return;
    // Events already under delivery lose this collider first; the exits queued by the next line
    // are new ones and keep it.
    Forget(&c);
    DestroyFixtures(c);
    if (c.ownsBody_) {
        world_.DestroyBody(c.b2body_);
        auto slot = size_t(c.staticSlot_);
        // The last entry moves into the freed slot: removing slot 1 of 4 puts the collider from
        // slot 3 there and sets its staticSlot_ to 1. If c itself is last it is assigned to
        // itself, so its slot is reset to -1 only afterwards.
        statics_[slot] = statics_.back();
        staticPoses_[slot] = staticPoses_.back();
        statics_[slot]->staticSlot_ = int(slot);
        statics_.pop_back();
        staticPoses_.pop_back();
    } else if (c.body_) {
        std::erase(c.body_->colliders_, &c);
        c.body_->ApplyMass();
    }
    c.b2body_ = nullptr;
    c.body_ = nullptr;
    c.ownsBody_ = false;
    c.staticSlot_ = -1;
    // Without notification, queued events that name this collider are blanked. Deliver skips an
    // event with a null side, so the other collider isn't told either.
    if (!notify) {
        for (auto& e : events_) {
            if (e.a == &c) e.a = nullptr;
            if (e.b == &c) e.b = nullptr;
        }
    }
    // The exits copied body_ before it was cleared above, so the body's object still hears of
    // them. During a Box2D step they wait for the dispatch at the end of Step.
    if (!stepping_) DispatchPending();
}

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
    if (rb.body_) return;
    const Transform& t = rb.transform();
    b2BodyDef def;
    def.type = rb.type_ == RigidbodyType2D::Dynamic ? b2_dynamicBody : rb.type_ == RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_staticBody;
    def.position = B2(t.position2D());
    def.angle = t.angle() * Mathf::Deg2Rad;
    // RemoveBody saves these values, so a body that leaves the world and comes back keeps its
    // speed. They are in degrees on our side and radians in Box2D.
    def.linearVelocity = B2(rb.pendingVelocity_);
    def.angularVelocity = rb.pendingAngularVelocity_ * Mathf::Deg2Rad;
    def.linearDamping = rb.drag_;
    def.angularDamping = rb.angularDrag_;
    def.gravityScale = rb.gravityScale_;
    def.allowSleep = rb.sleepMode_ != RigidbodySleepMode2D::NeverSleep;
    def.awake = rb.sleepMode_ != RigidbodySleepMode2D::StartAsleep;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = world_.CreateBody(&def);
    rb.slot_ = int(bodies_.size());
    bodies_.push_back(&rb);
    // Marks the current transform as already applied, so the next SyncTransforms doesn't take it
    // for a move.
    rb.TakeStamp();
    // Colliders below that were static (or on a farther body) move onto this one.
    for (Collider2D* c : rb.gameObject().GetComponentsInChildren<Collider2D>())
        if (c->inWorld() && c->body_ != &rb && NearestBody(*c) == &rb) {
            // This may run exit callbacks, which can disable the collider or remove this body
            // again; hence both are checked before the collider is added back.
            RemoveCollider(*c);
            if (c->isActiveAndEnabled() && rb.body_) AddCollider(*c);
        }
    rb.ApplyMass();
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
    if (!rb.body_) return;
    // Only the body pointers of events under delivery are cleared by this. The colliders are
    // forgotten one by one below.
    Forget(&rb);
    // Must be read before the Box2D body is destroyed.
    rb.pendingVelocity_ = G(rb.body_->GetLinearVelocity());
    rb.pendingAngularVelocity_ = rb.body_->GetAngularVelocity() * Mathf::Rad2Deg;
    for (Collider2D* c : rb.colliders_) {
        Forget(c);
        // Only queues exits, so no callback can change rb.colliders_ while this loop walks it.
        DestroyFixtures(*c);
        c->b2body_ = nullptr;
        c->body_ = nullptr;
        orphans_.emplace_back(c);   // static again, unless it is going too
    }
    rb.colliders_.clear();
    world_.DestroyBody(rb.body_);
    rb.body_ = nullptr;
    auto slot = size_t(rb.slot_);
    bodies_[slot] = bodies_.back();
    // If rb is the last entry this writes to rb itself, so its slot is set to -1 only after this.
    bodies_[slot]->slot_ = int(slot);
    bodies_.pop_back();
    rb.slot_ = -1;
    if (!stepping_) DispatchPending();
}

// Puts colliders whose body was removed back into the world, on a farther body or as static ones.
// Queries call it too, so such a collider can be found before the next step. One that was
// destroyed, disabled or already added again is passed over.
void PhysicsWorld::FlushOrphans() {
    if (orphans_.empty()) return;
    auto list = std::move(orphans_);
    orphans_.clear();
    for (auto& ref : list)
        if (Collider2D* c = ref.lock(); c && c->isActiveAndEnabled() && !c->inWorld()) AddCollider(*c);
}

// A callback that removes something starts a nested dispatch, so several batches can be live at
// once and all are searched. Losing a collider stops the event, while losing only a body leaves
// the colliders' own objects to be served.
void PhysicsWorld::Forget(const void* gone) {
    for (auto* batch : batches_)
        for (auto& e : *batch) {
            if (e.a == gone) e.a = nullptr;
            if (e.b == gone) e.b = nullptr;
            if (e.bodyA == gone) e.bodyA = nullptr;
            if (e.bodyB == gone) e.bodyB = nullptr;
        }
}

void PhysicsWorld::Refilter(Collider2D& c) {
    // Box2D only flags the contacts and looks for new pairs here; the filter is asked again in the
    // next step, and exits or enters follow from that.
    for (b2Fixture* f : c.fixtures_) f->Refilter();
}

void PhysicsWorld::RefilterAll() {
    for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

void PhysicsWorld::SetIgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
    if (&a == &b) return;
    PairKey key = KeyOf(a, b);
    // insert and erase report whether the set changed; if it didn't, there is nothing to refilter.
    if (ignore ? !ignored_.insert(key).second : ignored_.erase(key) == 0) return;
    Refilter(a);
    Refilter(b);
}

bool PhysicsWorld::IgnoresCollision(const Collider2D& a, const Collider2D& b) const { return ignored_.contains(KeyOf(a, b)); }

bool PhysicsWorld::AreTouching(const Collider2D& a, const Collider2D& b) const {
    auto it = pairs_.find(KeyOf(a, b));
    // Triggers count as touching as well, since OnBegin counts their fixture pairs in the same
    // way.
    return it != pairs_.end() && it->second.touching > 0;
}

// ---- contacts ----------------------------------------------------------------------------

void PhysicsWorld::RecordPoints(Event& e, b2Contact* contact, bool flip) {
    // Box2D's normal points from fixture A to fixture B; ours from the other collider to `a`.
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    b2Body* self = (flip ? fb : fa)->GetBody();
    b2Body* other = (flip ? fa : fb)->GetBody();
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    glm::vec2 normal = flip ? G(wm.normal) : -G(wm.normal);
    int n = contact->GetManifold()->pointCount;
    // The first call for an event marks where its points start, and later calls only add to the
    // count. All points of one event must therefore be recorded in a row, with no other event's
    // points between them.
    if (e.pointCount == 0) {
        e.firstPoint = uint32_t(points_.size());
        // Without a contact point the velocities are compared at the centre of mass of a's body.
        b2Vec2 at = n > 0 ? wm.points[0] : self->GetWorldCenter();
        e.relativeVelocity = G(other->GetLinearVelocityFromWorldPoint(at) - self->GetLinearVelocityFromWorldPoint(at));
    }
    for (int i = 0; i < n; ++i) {
        ContactPoint2D p;
        p.point = G(wm.points[i]);
        p.normal = normal;
        p.separation = wm.separations[i];
        // Velocity at the point includes spin: a body turning at 2 rad/s about (0, 0) moves at
        // (-2, 0) at the point (0, 1).
        p.relativeVelocity = G(other->GetLinearVelocityFromWorldPoint(wm.points[i]) - self->GetLinearVelocityFromWorldPoint(wm.points[i]));
        points_.push_back(p);
    }
    e.pointCount += uint32_t(n);
}

void PhysicsWorld::OnBegin(b2Contact* contact) {
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    Pair& p = pairs_[KeyOf(*ca, *cb)];
    // A collider made of several pieces touches once per piece. Two pieces landing on the same
    // ground raise the count to 2 but give one Enter, with the points of the first piece.
    if (p.touching++ > 0) return;
    // Same order as KeyOf, so a is the lower id whichever fixture Box2D lists first.
    bool flip = ca->GetInstanceID() > cb->GetInstanceID();
    p.a = flip ? cb : ca;
    p.b = flip ? ca : cb;
    p.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    // Keeps CollectStays from sending a stay in the same step as the enter.
    p.enteredAt = stepCount_;
    Event e{EventKind::Enter, p.trigger, p.a, p.b, p.a->body_, p.b->body_};
    // Sensor contacts have no contact points, so only the bodies' linear velocities are compared.
    if (!p.trigger) RecordPoints(e, contact, flip);
    else e.relativeVelocity = G(p.b->b2body_->GetLinearVelocity() - p.a->b2body_->GetLinearVelocity());
    events_.push_back(e);
}

void PhysicsWorld::OnEnd(b2Contact* contact) {
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    auto it = pairs_.find(KeyOf(*ca, *cb));
    // Only the last fixture pair to separate gives an Exit.
    if (it == pairs_.end() || --it->second.touching > 0) return;
    Pair& p = it->second;
    Event e{EventKind::Exit, p.trigger, p.a, p.b, p.a->body_, p.b->body_};
    bool flip = ca != p.a;
    b2Body* self = (flip ? contact->GetFixtureB() : contact->GetFixtureA())->GetBody();
    b2Body* other = (flip ? contact->GetFixtureA() : contact->GetFixtureB())->GetBody();
    // The contact points may be gone by now, so spin is left out.
    e.relativeVelocity = G(other->GetLinearVelocity() - self->GetLinearVelocity());
    events_.push_back(e);
    // p refers into this entry, so it is erased only after the event has copied what it needs.
    pairs_.erase(it);
}

void PhysicsWorld::CollectStays() {
    stayScratch_.clear();
    for (b2Contact* c = world_.GetContactList(); c; c = c->GetNext()) {
        // The contact list also holds pairs whose bounding boxes overlap but whose shapes don't
        // touch.
        if (!c->IsTouching()) continue;
        auto it = pairs_.find(KeyOf(*ColliderOf(c->GetFixtureA()), *ColliderOf(c->GetFixtureB())));
        if (it == pairs_.end()) continue;
        Pair& p = it->second;
        if (p.enteredAt == stepCount_) continue;
        if (p.stayStep != stepCount_) {
            p.stayStep = stepCount_;
            // An index is kept rather than a pointer, because events_ may reallocate as more stays
            // are added.
            p.stayEvent = events_.size();
            Event e{EventKind::Stay, p.trigger, p.a, p.b, p.a->body_, p.b->body_};
            if (p.trigger) e.relativeVelocity = G(p.b->b2body_->GetLinearVelocity() - p.a->b2body_->GetLinearVelocity());
            events_.push_back(e);
        }
        if (!p.trigger) stayScratch_.emplace_back(p.stayEvent, c);
    }
    // Brings the contacts of each event together, as RecordPoints needs. Contacts for events 5, 6,
    // 5 become 5, 5, 6, and being stable the sort keeps Box2D's order within an event.
    std::stable_sort(stayScratch_.begin(), stayScratch_.end(), [](auto& x, auto& y) { return x.first < y.first; });
    for (auto& [index, contact] : stayScratch_) {
        Event& e = events_[index];
        RecordPoints(e, contact, ColliderOf(contact->GetFixtureA()) != e.a);
    }
}

void PhysicsWorld::DispatchPending() {
    if (events_.empty()) return;
    std::vector<Event> batch;
    // Callbacks may queue new events; with the lists swapped out these go into fresh ones and
    // don't disturb the loop below.
    batch.swap(events_);
    std::vector<ContactPoint2D> points;
    points.swap(points_);
    // Registered so that Forget can reach this batch while its callbacks run.
    batches_.push_back(&batch);
    ++dispatching_;
    for (auto& e : batch) {
        Deliver(e, points, true);
        Deliver(e, points, false);
    }
    --dispatching_;
    batches_.pop_back();
    // Keep the buffers for the next step.
    batch.clear();
    points.clear();
    // Swapped back only when empty, so that events queued by a callback and not yet sent are kept.
    if (events_.empty()) events_.swap(batch);
    if (points_.empty()) points_.swap(points);
}

void PhysicsWorld::Deliver(const Event& e, const std::vector<ContactPoint2D>& points, bool toA) {
    // Read from the event anew on each use, because a callback can make Forget clear either side.
    auto self = [&] { return toA ? e.a : e.b; };
    auto other = [&] { return toA ? e.b : e.a; };
    if (!self() || !other()) return;

    Collision2D collision;
    std::array<ContactPoint2D, 8> flippedSmall;
    std::vector<ContactPoint2D> flippedLarge;
    if (!e.trigger) {
        collision.collider = other();
        collision.otherCollider = self();
        collision.rigidbody = toA ? e.bodyB : e.bodyA;
        collision.otherRigidbody = toA ? e.bodyA : e.bodyB;
        collision.relativeVelocity = toA ? e.relativeVelocity : -e.relativeVelocity;
        const ContactPoint2D* first = points.data() + e.firstPoint;
        if (toA || e.pointCount == 0) {
            // The contacts refer to the dispatch's own buffer, or to the local arrays below, and
            // so are valid only during the callback.
            collision.contacts = {first, e.pointCount};
        } else {
            ContactPoint2D* out = flippedSmall.data();
            if (e.pointCount > flippedSmall.size()) {
                flippedLarge.resize(e.pointCount);
                out = flippedLarge.data();
            }
            for (uint32_t i = 0; i < e.pointCount; ++i) {
                out[i] = first[i];
                // Points are stored as a sees them. If a rests on b its normal is (0, 1), and b
                // must get (0, -1).
                out[i].normal = -first[i].normal;
                out[i].relativeVelocity = -first[i].relativeVelocity;
            }
            collision.contacts = {out, e.pointCount};
        }
    }

    auto call = [&](Behaviour& b) {
        switch (e.kind) {
        case EventKind::Enter: e.trigger ? b.OnTriggerEnter2D(*other()) : b.OnCollisionEnter2D(collision); break;
        case EventKind::Stay: e.trigger ? b.OnTriggerStay2D(*other()) : b.OnCollisionStay2D(collision); break;
        case EventKind::Exit: e.trigger ? b.OnTriggerExit2D(*other()) : b.OnCollisionExit2D(collision); break;
        }
    };
    // The collider's own object, then its body's object when that is another one.
    auto visit = [&](GameObject& object) {
        // Walks by index and reads the size each time, since a callback may add or remove
        // components and so invalidate iterators.
        for (size_t i = 0; i < object.components().size(); ++i) {
            Behaviour* b = object.components()[i]->asBehaviour();
            if (!b || !b->isActiveAndEnabled()) continue;
            call(*b);
            if (!self() || !other()) return false;   // one of them left the world
        }
        return true;
    };
    GameObject* own = &self()->gameObject();
    if (!visit(*own)) return;
    // Read after the first visit, so a body removed by one of those callbacks is already null
    // here.
    Rigidbody2D* body = toA ? e.bodyA : e.bodyB;
    if (body && &body->gameObject() != own) visit(body->gameObject());
}

namespace {
// The bytes of a float triple or quad as wide words.
template <class V> auto WordsOf(const V& v) {
    static_assert(sizeof(V) == 12 || sizeof(V) == 16);
    struct Words {
        uint64_t low;
        std::conditional_t<sizeof(V) == 12, uint32_t, uint64_t> high;
    } w;
    // memcpy reads the floats as integers without breaking aliasing rules. A 12-byte triple splits
    // into 8 and 4 bytes, a 16-byte quad into 8 and 8.
    std::memcpy(&w.low, &v, sizeof(w.low));
    std::memcpy(&w.high, reinterpret_cast<const char*>(&v) + sizeof(w.low), sizeof(w.high));
    return w;
}
} // namespace

PhysicsWorld::PoseBits PhysicsWorld::PoseBits::Of(const Transform& t) {
    auto p = WordsOf(t.localPosition), s = WordsOf(t.localScale);
    auto r = WordsOf(t.localRotation);
    // The values must follow the order in which PoseBits declares its fields.
    return {p.low, r.low, r.high, s.low, p.high, s.high};
}

inline bool PhysicsWorld::PoseBits::Matches(const Transform& t) const {
    auto p = WordsOf(t.localPosition), s = WordsOf(t.localScale);
    auto r = WordsOf(t.localRotation);
    // XOR leaves zero only where the bits are equal, and OR gathers any difference, so one test
    // covers the whole pose.
    uint64_t differ = (p.low ^ positionXY) | (r.low ^ rotation0) | (r.high ^ rotation1) | (s.low ^ scaleXY) |
                      ((p.high ^ positionZ) | (s.high ^ scaleZ));
    return differ == 0;
}

void PhysicsWorld::StaticPose::Take() {
    parent = transform->parent();
    pose = PoseBits::Of(*transform);
}

// ---- stepping ----------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
    FlushOrphans();
    for (Rigidbody2D* rb : bodies_) {
        const Transform& t = rb->transform();
        // Poses written back by Step are stamped there, so only changes made since then get past
        // this line.
        if (rb->stamp_.Matches(t)) continue;
        b2Body* body = rb->body_;
        body->SetTransform(B2(t.position2D()), NearestAngle(t.angle(), body->GetAngle()));
        if (rb->type_ != RigidbodyType2D::Static) body->SetAwake(true);
        bool rebuilt = false;
        for (Collider2D* c : std::vector<Collider2D*>(rb->colliders_))
            if (Scale2D(c->transform()) != c->builtScale_) {
                DestroyFixtures(*c);
                BuildFixtures(*c);
                rebuilt = true;
            }
        if (rebuilt) rb->ApplyMass();
        rb->TakeStamp();
    }
    PlaceMovedStatics();
}

void PhysicsWorld::PlaceMovedStatics() {
    // The transforms lie all over the heap: each one's read is started a few entries ahead so
    // that the reads overlap instead of waiting one by one.
    constexpr size_t kReadAhead = 8;
    for (size_t i = 0; i < staticPoses_.size(); ++i) {
        if (i + kReadAhead < staticPoses_.size()) {
            const Transform* ahead = staticPoses_[i + kReadAhead].transform;
            __builtin_prefetch(&ahead->localPosition);
            __builtin_prefetch(&ahead->localScale);
        }
        StaticPose& s = staticPoses_[i];
        const Transform& t = *s.transform;
        // Moved means a new parent, a changed local pose, or a parent whose own stamp no longer
        // matches.
        bool moved = t.parent() != s.parent || !s.pose.Matches(t) || (s.parent && !statics_[i]->stamp_.Matches(*s.parent));
        if (!moved) continue;
        Collider2D* c = statics_[i];
        c->b2body_->SetTransform(B2(t.position2D()), t.angle() * Mathf::Deg2Rad);
        if (Scale2D(t) != c->builtScale_) {
            DestroyFixtures(*c);
            BuildFixtures(*c);
        }
        s.Take();
        if (s.parent) c->stamp_.Take(*s.parent);
    }
}

void PhysicsWorld::FixedStep() { Step(Time::fixedDeltaTime); }

void PhysicsWorld::Step(float dt) {
    if (dispatching_ > 0) {
        Log::Error("PhysicsWorld::Step can't be called from a contact callback");
        return;
    }
    // Also turns away NaN. dt is divided by below, so it must be positive.
    if (!(dt > 0)) return;
    SyncTransforms();
    DispatchPending();   // exits from rebuilt shapes
    world_.SetGravity(B2(Physics2D::gravity));
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->movePending_ && !rb->rotatePending_) continue;
        b2Body* body = rb->body_;
        if (rb->movePending_) {
            rb->velocityBeforeMove_ = G(body->GetLinearVelocity());
            // The speed that covers the distance in one step: from 2 to 3 in 0.02 s is 50 units
            // per second. The old velocity is saved above and restored after the step.
            body->SetLinearVelocity(B2((rb->moveTarget_ - G(body->GetPosition())) / dt));
        }
        if (rb->rotatePending_) {
            rb->angularBeforeMove_ = body->GetAngularVelocity();
            body->SetAngularVelocity((rb->rotateTarget_ * Mathf::Deg2Rad - body->GetAngle()) / dt);
        }
        // Box2D doesn't move a sleeping body, whatever its velocity.
        body->SetAwake(true);
    }

    // Advanced before the world steps, so that enters record the same number CollectStays compares
    // with afterwards.
    ++stepCount_;
    stepping_ = true;
    world_.Step(dt, Physics2D::velocityIterations, Physics2D::positionIterations);
    stepping_ = false;

    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->body_;
        if (rb->movePending_) {
            body->SetLinearVelocity(B2(rb->velocityBeforeMove_));
            // Box2D caps a step's travel; a kinematic mover still ends where it was sent.
            if (rb->type_ == RigidbodyType2D::Kinematic && b2DistanceSquared(body->GetPosition(), B2(rb->moveTarget_)) > 1e-8f)
                body->SetTransform(B2(rb->moveTarget_), body->GetAngle());
        }
        if (rb->rotatePending_) body->SetAngularVelocity(rb->angularBeforeMove_);
        rb->movePending_ = rb->rotatePending_ = false;
        // Bodies that are static or asleep haven't moved, so their transforms are left untouched.
        if (rb->type_ == RigidbodyType2D::Static || !body->IsAwake()) continue;
        Transform& t = rb->transform();
        t.SetPosition2D(G(body->GetPosition()));
        t.SetAngle(body->GetAngle() * Mathf::Rad2Deg);
        // Without this the next SyncTransforms would take our own write for a move by hand and
        // teleport the body.
        rb->TakeStamp();
    }
    // Runs after the poses are written, so callbacks see the new positions. Stays are queued
    // behind the enters and exits of this step.
    CollectStays();
    DispatchPending();
}

// ---- queries -----------------------------------------------------------------------------

namespace {
bool Accept(const b2Fixture* f, const Collider2D& c, int layerMask) {
    if (f->IsSensor() && !Physics2D::queriesHitTriggers) return false;
    int layer = c.gameObject().layer;
    // The range test comes first because shifting by a negative or too large amount is undefined.
    // A mask of 5 accepts layers 0 and 2.
    return layer >= 0 && layer < 32 && (layerMask >> layer & 1);
}
} // namespace

int PhysicsWorld::Overlap(const b2Shape& shape, const b2Transform& where, int layerMask, std::span<Collider2D*> results) {
    FlushOrphans();
    if (results.empty()) return 0;
    struct Query final : b2QueryCallback {
        const b2Shape* shape;
        b2Transform where;
        int mask;
        uint32_t mark;
        std::span<Collider2D*> out;
        int count = 0;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            // A collider with several fixtures is reported once: the mark, new for each query,
            // shows that it is already in the results.
            if (c->queryMark_ == mark || !Accept(f, *c, mask)) return true;
            // QueryAABB only finds overlapping bounding boxes, so the exact shapes are tested
            // here.
            if (!b2TestOverlap(shape, 0, f->GetShape(), 0, where, f->GetBody()->GetTransform())) return true;
            c->queryMark_ = mark;
            out[size_t(count++)] = c;
            // Returning false ends the query once the results are full.
            return size_t(count) < out.size();
        }
    } q;
    q.shape = &shape;
    q.where = where;
    q.mask = layerMask;
    q.mark = ++queryMark_;
    q.out = results;
    b2AABB box;
    shape.ComputeAABB(&box, where, 0);
    world_.QueryAABB(&q, box);
    return q.count;
}

int PhysicsWorld::OverlapPoint(glm::vec2 point, int layerMask, std::span<Collider2D*> results) {
    // Transforms are not synced here, so a query sees bodies where they were last placed.
    FlushOrphans();
    if (results.empty()) return 0;
    struct Query final : b2QueryCallback {
        b2Vec2 p;
        int mask;
        uint32_t mark;
        std::span<Collider2D*> out;
        int count = 0;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            if (c->queryMark_ == mark || !Accept(f, *c, mask) || !f->TestPoint(p)) return true;
            c->queryMark_ = mark;
            out[size_t(count++)] = c;
            return size_t(count) < out.size();
        }
    } q;
    q.p = B2(point);
    q.mask = layerMask;
    q.mark = ++queryMark_;
    q.out = results;
    b2AABB box;
    // A tiny box is enough to find candidates; TestPoint then decides exactly.
    box.lowerBound = q.p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = q.p + b2Vec2(1e-4f, 1e-4f);
    world_.QueryAABB(&q, box);
    return q.count;
}

RaycastHit2D PhysicsWorld::Raycast(glm::vec2 origin, glm::vec2 direction, float distance, int layerMask) {
    FlushOrphans();
    float len = glm::length(direction);
    if (!(len > 0) || !(distance > 0) || !std::isfinite(distance) || !std::isfinite(len)) return {};
    // The direction's length doesn't matter: (0, 2) with distance 5 ends 5 units up.
    glm::vec2 end = origin + direction / len * distance;
    struct Ray final : b2RayCastCallback {
        int mask;
        RaycastHit2D hit;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
            Collider2D* c = ColliderOf(f);
            // Returning -1 tells Box2D to ignore this fixture and go on.
            if (!Accept(f, *c, mask)) return -1;
            hit.collider = c;
            hit.point = G(point);
            hit.normal = G(normal);
            hit.fraction = fraction;
            // Cuts the ray off at this hit, so later reports can only be nearer and the last one
            // kept is the nearest. Hits at 0.8 and then 0.3 leave 0.3, which over a distance of 10
            // gives 3.
            return fraction;
        }
    } ray;
    ray.mask = layerMask;
    world_.RayCast(&ray, B2(origin), B2(end));
    if (ray.hit.collider) ray.hit.distance = ray.hit.fraction * distance;
    return ray.hit;
}

} // namespace engine
