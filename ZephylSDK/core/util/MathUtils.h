#pragma once
#include "engine/core/Math.h"

#include <vector>

namespace QuillfenZephylSDK {

class MathUtils {
public:
    // An axis-aligned box by its minimum and maximum points.
    struct Bounds {
        glm::vec3 min{0, 0, 0};
        glm::vec3 max{0, 0, 0};
    };

    // Writes the box's eight corners into corners[offset .. offset + 7]: the near face
    // (min z) from (min, min) round through (min, max), (max, max), (max, min), then the far
    // face from (max, min) back to (min, min). Raises for a null array or one too short.
    static void GetBoundsCorners(const Bounds& bounds, std::vector<glm::vec3>* corners, int offset = 0);

    // Angle between two unit vectors, in degrees.
    static float GetAngleBetweenUnitVectors(glm::vec3 a, glm::vec3 b) {
        float d = engine::Mathf::Clamp(glm::dot(a, b), -1.0f, 1.0f);
        return std::acos(d) * 57.29578f;
    }
};

} // namespace QuillfenZephylSDK
