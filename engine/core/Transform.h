#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

// Position, rotation and scale of an object, local to its parent. Every GameObject has one.
// The game is 2D seen from above: `angle` is the rotation about z in degrees,
// counter-clockwise from +x facing up the screen at 0.
class Transform : public Component {
public:
    glm::vec3 localPosition{0, 0, 0};
    glm::quat localRotation{1, 0, 0, 0};   // w, x, y, z
    glm::vec3 localScale{1, 1, 1};

    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(size_t(i)); }
    Transform* Find(const std::string& childName) const;
    Transform* root();
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // Moves under `newParent` (null: a root). With `worldPositionStays` the world pose is kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return WorldInverse(); }
    glm::vec3 position() const;
    void SetPosition(glm::vec3 world);
    glm::quat rotation() const;
    void SetRotation(glm::quat world);
    glm::vec3 lossyScale() const;

    // 2D helpers.
    glm::vec2 position2D() const { return glm::vec2(position()); }
    void SetPosition2D(glm::vec2 p);   // keeps the world z
    float angle() const;                 // world rotation about z, degrees
    void SetAngle(float degrees);
    float localAngle() const;
    void SetLocalAngle(float degrees);
    void Rotate(float degrees);          // about z
    void Translate(glm::vec3 delta) { localPosition += delta; }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 TransformPoint(glm::vec3 local) const { return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1)); }
    glm::vec3 InverseTransformPoint(glm::vec3 world) const { return glm::vec3(WorldInverse() * glm::vec4(world, 1)); }
    glm::vec3 TransformDirection(glm::vec3 d) const { return rotation() * d; }

    static glm::quat AngleToRotation(float degrees) { return glm::angleAxis(degrees * Mathf::Deg2Rad, glm::vec3(0, 0, 1)); }

private:
    friend class GameObject;
    friend class Runtime;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    // The world matrix as last worked out, kept with what it came from: it stands while the
    // local pose holds the same bits and the parent's own matrix is the one it was built on.
    // The local fields are public and written directly, so they are compared, not flagged.
    // The local pose's own matrix is kept too: when only the parent has moved, the world
    // matrix is one product away.
    struct WorldCache {
        glm::mat4 world{1};
        glm::mat4 local{1};
        glm::mat4 inverse{1};
        glm::vec3 position{0};
        glm::quat rotation{1, 0, 0, 0};
        glm::vec3 scale{1};
        const Transform* parent = nullptr;
        std::uint64_t parentStamp = 0;
        std::uint64_t stamp = 0;          // 0 until first worked out; unique to each result
        std::uint64_t inverseStamp = 0;   // the world matrix `inverse` was taken of
    };
    mutable WorldCache world_;
    const glm::mat4& WorldMatrix() const;
    // The inverse of the world matrix, inverted again only when that matrix is a new one.
    const glm::mat4& WorldInverse() const;
};

} // namespace engine
