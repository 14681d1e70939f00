#pragma once
#include "engine/core/Math.h"

#include <span>

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

// One point where two colliders touch, as seen by the receiving collider.
struct ContactPoint2D {
    glm::vec2 point{0, 0};              // world position
    glm::vec2 normal{0, 0};             // unit normal pointing from the other collider towards this one
    float separation = 0;               // negative while the shapes overlap
    glm::vec2 relativeVelocity{0, 0};   // velocity of the other body minus this one's, at the point
};

// A collision as passed to OnCollisionEnter2D/Stay2D/Exit2D of the receiving object.
// `collider` is the other collider; `otherCollider` is the receiver's own.
// Valid only during the callback.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;        // the other's body, null for a static collider
    Rigidbody2D* otherRigidbody = nullptr;   // the receiver's body
    // Velocity of the other body minus the receiver's at the first contact point; for an
    // enter it is taken before the bodies' impact is resolved.
    glm::vec2 relativeVelocity{0, 0};
    std::span<const ContactPoint2D> contacts;   // empty for an exit

    GameObject& gameObject() const;   // the other collider's object
    Transform& transform() const;
    int contactCount() const { return int(contacts.size()); }
    const ContactPoint2D& GetContact(int i) const { return contacts[size_t(i)]; }
};

} // namespace engine
