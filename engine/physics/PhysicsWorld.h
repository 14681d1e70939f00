#pragma once
// The 2D physics world of a runtime: steps Box2D on every fixed step and then tells the
// colliders' objects what touched.
//
// A fixed step: objects moved through their transforms since the last step teleport their
// bodies (static colliders move too); pending MovePosition/MoveRotation become velocities;
// the world steps; bodies write their poses back to their transforms; then collision and
// trigger enter, stay and exit callbacks run, in the order Box2D reported the contacts
// (stays by collider creation order). Callbacks may destroy or deactivate anything: later
// callbacks for colliders that are gone are dropped. Taking a collider out of the world
// (disabling or destroying it, or its object) sends the exits at once.
//
// One world exists per runtime; it is made on first use (the application makes it at start).
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/RaycastHit2D.h"

#include <box2d/box2d.h>

#include <memory>
#include <set>
#include <span>
#include <unordered_map>
#include <vector>

namespace engine {

class Collider2D;
class Rigidbody2D;

class PhysicsWorld final : public System {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The runtime's world, made when there is none yet.
    static PhysicsWorld& Instance();
    // The runtime's world, or null.
    static PhysicsWorld* Find() { return current_; }

    void FixedStep() override;
    // One step of `dt` seconds (FixedStep steps by the fixed step length).
    void Step(float dt);

    b2World& world() { return world_; }
    uint64_t stepCount() const { return stepCount_; }
    size_t bodyCount() const { return bodies_.size(); }
    size_t staticColliderCount() const { return statics_.size(); }

    // Ignored pairs (see Physics2D).
    void SetIgnoreCollision(Collider2D& a, Collider2D& b, bool ignore);
    bool IgnoresCollision(const Collider2D& a, const Collider2D& b) const;
    bool AreTouching(const Collider2D& a, const Collider2D& b) const;
    // Re-checks every existing contact against the layer matrix and ignored pairs.
    void RefilterAll();

    int Overlap(const b2Shape& shape, const b2Transform& where, int layerMask, std::span<Collider2D*> results);
    int OverlapPoint(glm::vec2 point, int layerMask, std::span<Collider2D*> results);
    RaycastHit2D Raycast(glm::vec2 origin, glm::vec2 direction, float distance, int layerMask);

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    struct Listener;
    struct Filter;

    enum class EventKind : uint8_t { Enter, Stay, Exit };
    // Pointers are cleared when their collider or body leaves the world during dispatch.
    struct Event {
        EventKind kind;
        bool trigger;
        Collider2D* a;
        Collider2D* b;
        Rigidbody2D* bodyA;
        Rigidbody2D* bodyB;
        glm::vec2 relativeVelocity{0, 0};   // b minus a
        uint32_t firstPoint = 0, pointCount = 0;   // in points_, as seen from a
    };
    struct PairKey {
        uint64_t a, b;
        auto operator<=>(const PairKey&) const = default;
    };
    struct PairHash {
        size_t operator()(const PairKey& k) const { return std::hash<uint64_t>{}(k.a * 0x9E3779B97F4A7C15ull ^ k.b); }
    };
    struct Pair {
        Collider2D* a = nullptr;   // the collider with the lower id
        Collider2D* b = nullptr;
        int touching = 0;          // touching fixture pairs
        bool trigger = false;
        uint64_t enteredAt = ~0ull;   // step of the enter
        uint64_t stayStep = ~0ull;    // step whose stay event is `stayEvent`
        size_t stayEvent = 0;
    };

    static PairKey KeyOf(const Collider2D& a, const Collider2D& b);
    static Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

    // Collider and body plumbing.
    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c, bool notify = true);
    void FlushOrphans();
    void BuildFixtures(Collider2D& c);
    void DestroyFixtures(Collider2D& c);
    void AddBody(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb);
    Rigidbody2D* NearestBody(const Collider2D& c) const;
    void Refilter(Collider2D& c);

    void OnBegin(b2Contact* contact);
    void OnEnd(b2Contact* contact);
    void RecordPoints(Event& e, b2Contact* contact, bool flip);
    void SyncTransforms();
    void PlaceMovedStatics();
    void CollectStays();
    void DispatchPending();
    void Deliver(const Event& e, const std::vector<ContactPoint2D>& points, bool toA);
    void Forget(const void* gone);

    static inline PhysicsWorld* current_ = nullptr;
    b2World world_{b2Vec2(0, 0)};
    std::unique_ptr<Listener> listener_;
    std::unique_ptr<Filter> filter_;
    std::vector<Rigidbody2D*> bodies_;
    // A transform's local position, rotation and scale as raw bits, compared a word at a time
    // without branches. Being bitwise, a NaN left in place counts as staying, and 0 turned
    // to -0 as a move (to the same place).
    struct PoseBits {
        uint64_t positionXY, rotation0, rotation1, scaleXY;
        uint32_t positionZ, scaleZ;
        static PoseBits Of(const Transform& t);
        bool Matches(const Transform& t) const;
    };
    // Static colliders and where their objects were when last placed. Every step compares
    // each object's local pose with its copy to notice objects moved by hand, so the copies
    // are kept in one compact array beside the transforms they come from (parents' poses,
    // for objects that have a parent, are in the collider's stamp).
    struct StaticPose {
        const Transform* transform;
        const Transform* parent;
        PoseBits pose;
        void Take();
    };
    std::vector<StaticPose> staticPoses_;
    std::vector<Collider2D*> statics_;       // in the order of staticPoses_
    std::unordered_map<PairKey, Pair, PairHash> pairs_;   // looked up for every touching contact, every step
    std::set<PairKey> ignored_;
    std::vector<Event> events_;              // waiting for dispatch
    std::vector<ContactPoint2D> points_;     // their contact points
    std::vector<std::vector<Event>*> batches_;   // being dispatched
    std::vector<std::pair<size_t, b2Contact*>> stayScratch_;
    std::vector<Ref<Collider2D>> orphans_;   // lost their body; join the world again at the next step
    bool stepping_ = false;
    int dispatching_ = 0;
    uint64_t stepCount_ = 0;
    uint32_t queryMark_ = 0;
};

} // namespace engine
