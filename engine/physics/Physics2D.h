#pragma once
// World settings and queries:
//
//   std::array<engine::Collider2D*, 16> results;
//   int n = engine::Physics2D::OverlapCircle(barrel, 0.8f, results);
//   for (int i = 0; i < n; ++i) ...
//
// Queries see colliders that are in the world at the moment of the call, triggers included
// unless `queriesHitTriggers` is off. A result array's size caps the results.
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"

#include <array>
#include <cstdint>
#include <span>

namespace engine {

class Collider2D;

class Physics2D {
public:
    static constexpr int AllLayers = -1;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;

    // The game is seen from above, so bodies fall nowhere unless this is set.
    static inline glm::vec2 gravity{0, 0};
    static inline bool queriesHitTriggers = true;
    static inline int velocityIterations = 8;
    static inline int positionIterations = 3;

    // Collision matrix of layers; every pair of layers collides until told otherwise.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Pairs of colliders that never collide (until called again with false).
    static void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b);

    // Overlaps: fill `results` (at most its size) and return how many were found.
    static int OverlapCircle(glm::vec2 point, float radius, std::span<Collider2D*> results, int layerMask = DefaultRaycastLayers);
    static int OverlapBox(glm::vec2 point, glm::vec2 size, float angle, std::span<Collider2D*> results, int layerMask = DefaultRaycastLayers);
    static int OverlapPoint(glm::vec2 point, std::span<Collider2D*> results, int layerMask = DefaultRaycastLayers);
    // The first collider found, or null.
    static Collider2D* OverlapCircle(glm::vec2 point, float radius, int layerMask = DefaultRaycastLayers);
    static Collider2D* OverlapBox(glm::vec2 point, glm::vec2 size, float angle, int layerMask = DefaultRaycastLayers);
    static Collider2D* OverlapPoint(glm::vec2 point, int layerMask = DefaultRaycastLayers);

    // The nearest collider along the ray (direction need not be unit length).
    static RaycastHit2D Raycast(glm::vec2 origin, glm::vec2 direction, float distance = 1e6f, int layerMask = DefaultRaycastLayers);

    static bool LayersCollide(int layer1, int layer2) {
        return (layerCollisionMatrix[size_t(layer1 & 31)] >> (layer2 & 31) & 1) != 0;
    }
    // Bit b of entry a: layers a and b collide.
    static inline std::array<uint32_t, 32> layerCollisionMatrix = [] {
        std::array<uint32_t, 32> m;
        m.fill(~0u);
        return m;
    }();
};

} // namespace engine
