#pragma once
// A body the physics world moves. Its colliders are those on its object and children that
// have no nearer body. The world writes the body's pose to the object's transform after each
// fixed step; moving the transform yourself teleports the body at the next step.
// Angles are degrees, counter-clockwise; angular velocity is degrees per second.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"

class b2Body;

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };
enum class RigidbodySleepMode2D { NeverSleep, StartAwake, StartAsleep };

class Rigidbody2D : public Behaviour {
public:
    Rigidbody2D() { frameCallbacks_ = false; }
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }

    float mass() const { return mass_; }
    void SetMass(float value);
    // Linear drag: each step velocity *= 1 / (1 + dt * drag).
    float drag() const { return drag_; }
    void SetDrag(float value);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float value);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float value);
    RigidbodySleepMode2D sleepMode() const { return sleepMode_; }
    void SetSleepMode(RigidbodySleepMode2D mode);

    glm::vec2 position() const;
    void SetPosition(glm::vec2 p);
    float rotation() const;               // degrees, not wrapped
    void SetRotation(float degrees);
    glm::vec2 velocity() const;
    void SetVelocity(glm::vec2 v);
    float angularVelocity() const;        // degrees per second
    void SetAngularVelocity(float degreesPerSecond);

    void AddForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(glm::vec2 force, glm::vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Moves to the point (or angle) during the next fixed step, sweeping through what is
    // between, instead of teleporting.
    void MovePosition(glm::vec2 p);
    void MoveRotation(float degrees);
    glm::vec2 GetPointVelocity(glm::vec2 worldPoint) const;

    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }
    void WakeUp();
    void Sleep();

    b2Body* body() const { return body_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    void ApplyMass();
    void TakeStamp();

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 1;
    RigidbodySleepMode2D sleepMode_ = RigidbodySleepMode2D::StartAwake;
    glm::vec2 pendingVelocity_{0, 0};
    float pendingAngularVelocity_ = 0;

    b2Body* body_ = nullptr;
    int slot_ = -1;                       // index in the world's list of bodies
    std::vector<Collider2D*> colliders_;  // attached colliders
    TransformStamp stamp_;                // the transform as the world last wrote it
    bool movePending_ = false, rotatePending_ = false;
    glm::vec2 moveTarget_{0, 0};
    float rotateTarget_ = 0;
    glm::vec2 velocityBeforeMove_{0, 0};
    float angularBeforeMove_ = 0;
};

} // namespace engine
