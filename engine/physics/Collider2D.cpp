/*
 * Ties a collider's life to the physics world: enabling adds it, disabling or destroying it takes
 * it out, and shape changes rebuild its fixtures in between. Setters store the new value first,
 * because the rebuild reads the members. A material change is written to the existing fixtures
 * instead, so it needs no rebuild. The transform stamps record a chain of local poses and later
 * compare it.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void TransformStamp::Take(const Transform& t) {
    depth = 0;
    for (const Transform* p = &t; p; p = p->parent()) {
        // Six levels fit. A seventh leaves depth at 7, which Matches refuses, so a deeper chain
        // counts as moved at every check.
        if (depth == kDepth) { depth = kDepth + 1; return; }
        levels[size_t(depth++)] = {p, p->localPosition, p->localRotation, p->localScale};
    }
}

bool TransformStamp::Matches(const Transform& t) const {
    if (depth > kDepth) return false;
    const Transform* p = &t;
    for (int i = 0; i < depth; ++i, p = p->parent()) {
        const Level& l = levels[size_t(i)];
        // The comparison is exact: the smallest change in a pose, or a different parent, breaks
        // the match.
        if (p != l.transform || p->localPosition != l.position || p->localRotation != l.rotation || p->localScale != l.scale) return false;
    }
    // The chain must end where the stamp did, or a parent newly added above the old root would go
    // unnoticed.
    return p == nullptr;
}

Collider2D::~Collider2D() {
    if (auto* world = PhysicsWorld::Find()) {
        if (inWorld()) world->RemoveCollider(*this);
        world->Forget(this);
    }
}

void Collider2D::OnEnable() { PhysicsWorld::Instance().AddCollider(*this); }

void Collider2D::OnDisable() {
    if (auto* world = PhysicsWorld::Find(); world && inWorld()) world->RemoveCollider(*this);
}

void Collider2D::Refresh() {
    auto* world = PhysicsWorld::Find();
    if (!world || !inWorld()) return;
    world->DestroyFixtures(*this);
    world->BuildFixtures(*this);
    // The fixtures were replaced, so an attached body has its mass applied again; a static
    // collider has no body_.
    if (body_) body_->ApplyMass();
}

void Collider2D::SetTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    ShapeChanged();   // contacts end and begin again as the new kind
}

void Collider2D::SetOffset(glm::vec2 value) {
    if (offset_ == value) return;
    offset_ = value;
    ShapeChanged();
}

void Collider2D::SetSharedMaterial(const PhysicsMaterial2D& material) {
    material_ = material;
    for (b2Fixture* f : fixtures_) {
        f->SetFriction(material.friction);
        f->SetRestitution(material.bounciness);
    }
    // Contacts already touching keep the mix they started with; reset them.
    for (b2ContactEdge* e = b2body_ ? b2body_->GetContactList() : nullptr; e; e = e->next) {
        e->contact->ResetFriction();
        e->contact->ResetRestitution();
    }
}

bool Collider2D::OverlapPoint(glm::vec2 p) const {
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(b2Vec2(p.x, p.y))) return true;
    return false;
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    auto* world = PhysicsWorld::Find();
    return world && world->AreTouching(*this, other);
}

} // namespace engine
