/*
 * Puts a component's settings and motion onto a Box2D body that exists for only part of the
 * component's life. Setters store the value and pass it on when there is a body; getters read the
 * body first and fall back to the transform or the pending velocity. OnEnable and OnDisable add
 * the component to the physics world and remove it, while MovePosition and MoveRotation merely
 * record a target.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
inline b2Vec2 B2(glm::vec2 v) { return b2Vec2(v.x, v.y); }
inline glm::vec2 G(b2Vec2 v) { return {v.x, v.y}; }
b2BodyType B2Type(RigidbodyType2D t) {
    switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
    }
}
} // namespace

Rigidbody2D::~Rigidbody2D() {
    // Find can yield null, and then there is nothing to leave. Forget is called even when the body
    // is already gone.
    if (auto* world = PhysicsWorld::Find()) {
        if (body_) world->RemoveBody(*this);
        world->Forget(this);
    }
}

void Rigidbody2D::OnEnable() { PhysicsWorld::Instance().AddBody(*this); }

void Rigidbody2D::OnDisable() {
    if (auto* world = PhysicsWorld::Find(); world && body_) world->RemoveBody(*this);
}

void Rigidbody2D::TakeStamp() { stamp_.Take(transform()); }

// Scales the inertia that the shapes give so that it fits mass_. Box2D reports inertia about the
// body's origin, so the share due to the centre's offset is taken out before scaling and put back
// with the new mass. With shape mass 2, inertia 5, c2 1 and mass_ 4: (5 - 2) * 2 + 4 = 10.
void Rigidbody2D::ApplyMass() {
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    float c2 = b2Dot(md.center, md.center);
    if (md.mass > 0) {
        float k = mass_ / md.mass;
        md.I = (md.I - md.mass * c2) * k + mass_ * c2;
    } else {
        // No shape mass means nothing to scale; with zero inertia Box2D lets no torque turn the
        // body.
        md.I = 0;
    }
    md.mass = mass_;
    body_->SetMassData(&md);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type_ == type) return;
    type_ = type;
    if (!body_) return;
    body_->SetType(B2Type(type));
    // Must follow SetType, which makes Box2D recompute the mass from the shapes and so drops
    // mass_.
    ApplyMass();
}

void Rigidbody2D::SetMass(float value) {
    // The floor keeps the mass positive, since Box2D replaces a mass of zero or less with 1.
    mass_ = std::max(value, 1e-4f);
    ApplyMass();
}

void Rigidbody2D::SetDrag(float value) {
    drag_ = std::max(0.0f, value);
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float value) {
    angularDrag_ = std::max(0.0f, value);
    if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetGravityScale(float value) {
    gravityScale_ = value;
    if (body_) body_->SetGravityScale(value);
}

void Rigidbody2D::SetSleepMode(RigidbodySleepMode2D mode) {
    sleepMode_ = mode;
    if (body_) body_->SetSleepingAllowed(mode != RigidbodySleepMode2D::NeverSleep);
}

glm::vec2 Rigidbody2D::position() const { return body_ ? G(body_->GetPosition()) : transform().position2D(); }

void Rigidbody2D::SetPosition(glm::vec2 p) {
    if (body_) {
        body_->SetTransform(B2(p), body_->GetAngle());
        // Moving a Box2D body does not wake it, so a sleeping one would stay at rest in its new
        // place.
        body_->SetAwake(true);
    }
    transform().SetPosition2D(p);
    // Stamps the transform just written, so that it does not count as a move made from outside.
    if (body_) TakeStamp();
}

float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * Mathf::Rad2Deg : transform().angle(); }

void Rigidbody2D::SetRotation(float degrees) {
    if (body_) {
        body_->SetTransform(body_->GetPosition(), degrees * Mathf::Deg2Rad);
        body_->SetAwake(true);
    }
    transform().SetAngle(degrees);
    if (body_) TakeStamp();
}

glm::vec2 Rigidbody2D::velocity() const { return body_ ? G(body_->GetLinearVelocity()) : pendingVelocity_; }

void Rigidbody2D::SetVelocity(glm::vec2 v) {
    // Kept even when a body exists, so that velocity() has an answer without one.
    pendingVelocity_ = v;
    if (body_) body_->SetLinearVelocity(B2(v));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : pendingAngularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    pendingAngularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

void Rigidbody2D::AddForce(glm::vec2 force, ForceMode2D mode) {
    // Without a dynamic body the force is dropped, not saved for later.
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    // An impulse changes the velocity at once, while a force acts over the next step. The last
    // argument wakes the body.
    if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter(B2(force), true);
    else body_->ApplyForceToCenter(B2(force), true);
}

void Rigidbody2D::AddForceAtPosition(glm::vec2 force, glm::vec2 worldPoint, ForceMode2D mode) {
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulse(B2(force), B2(worldPoint), true);
    else body_->ApplyForce(B2(force), B2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Impulse) body_->ApplyAngularImpulse(torque, true);
    else body_->ApplyTorque(torque, true);
}

void Rigidbody2D::MovePosition(glm::vec2 p) {
    // A second call before the target is used replaces the first.
    movePending_ = true;
    moveTarget_ = p;
}

void Rigidbody2D::MoveRotation(float degrees) {
    rotatePending_ = true;
    rotateTarget_ = degrees;
}

glm::vec2 Rigidbody2D::GetPointVelocity(glm::vec2 worldPoint) const {
    // Without a body the spin is left out, and each point gets the pending linear velocity.
    return body_ ? G(body_->GetLinearVelocityFromWorldPoint(B2(worldPoint))) : pendingVelocity_;
}

bool Rigidbody2D::IsSleeping() const { return body_ ? !body_->IsAwake() : false; }
void Rigidbody2D::WakeUp() { if (body_) body_->SetAwake(true); }
void Rigidbody2D::Sleep() { if (body_) body_->SetAwake(false); }

} // namespace engine
