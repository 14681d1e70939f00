#pragma once
// Base of the 2D colliders. A collider takes part in the physics world while its object is
// active and the collider is enabled; disabling it (or its object) takes its shapes out at
// once, and touching colliders get their exit callbacks there and then.
//
// A collider belongs to the nearest enabled Rigidbody2D on its object or above it; without
// one it is static and stays where its object is (moving the object moves it, at the next
// fixed step). Sizes follow the object's scale.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsMaterial2D.h"

#include <array>
#include <vector>

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
class PhysicsWorld;

// The local pose of a transform and its parents, to notice when any of them moved.
struct TransformStamp {
    struct Level {
        const Transform* transform = nullptr;
        glm::vec3 position{0};
        glm::quat rotation{1, 0, 0, 0};
        glm::vec3 scale{1};
    };
    static constexpr int kDepth = 6;
    std::array<Level, kDepth> levels;
    int depth = 0;   // kDepth + 1 when the chain is too deep to stamp

    void Take(const Transform& t);
    bool Matches(const Transform& t) const;
};

// Receives a collider's convex pieces in the body's frame. Collider types give their
// pieces in their object's space, already scaled by `scale`.
class ShapeSink {
public:
    glm::vec2 scale{1, 1};
    virtual ~ShapeSink() = default;
    virtual void AddCircle(glm::vec2 center, float radius) = 0;
    // A convex piece of up to 8 corners; degenerate pieces are skipped.
    virtual void AddPolygon(const glm::vec2* points, int count) = 0;
};

class Collider2D : public Behaviour {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool value);
    glm::vec2 offset() const { return offset_; }
    void SetOffset(glm::vec2 value);
    const PhysicsMaterial2D& sharedMaterial() const { return material_; }
    void SetSharedMaterial(const PhysicsMaterial2D& material);

    // The body this collider moves with; null while static or out of the world.
    Rigidbody2D* attachedRigidbody() const { return body_; }
    bool inWorld() const { return b2body_ != nullptr; }
    int shapeCount() const { return int(fixtures_.size()); }

    bool OverlapPoint(glm::vec2 worldPoint) const;
    bool IsTouching(const Collider2D& other) const;

    // Rebuilds the shapes, for a collider on a child object that moved within its body.
    void Refresh();

protected:
    Collider2D() { frameCallbacks_ = false; }
    virtual void BuildShapes(ShapeSink& sink) const = 0;
    // For shape setters of the derived types.
    void ShapeChanged() { if (inWorld()) Refresh(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    bool isTrigger_ = false;
    glm::vec2 offset_{0, 0};
    PhysicsMaterial2D material_;

    Rigidbody2D* body_ = nullptr;     // the attached body, null when static
    b2Body* b2body_ = nullptr;        // the body the shapes live on (own static body when static)
    bool ownsBody_ = false;
    std::vector<b2Fixture*> fixtures_;
    int staticSlot_ = -1;             // index in the world's list of static colliders
    TransformStamp stamp_;            // static ones: where the object's parents were when last placed
    glm::vec2 builtScale_{1, 1};      // the object's scale when the shapes were built
    uint32_t queryMark_ = 0;
};

} // namespace engine
