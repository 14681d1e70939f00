#pragma once
// Test rig: the world area the camera sees, and a circle within it, worked out when created
// and every frame.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

namespace Korvella::Core {

class GameArea : public engine::Behaviour {
public:
    static inline engine::Ref<GameArea> instance;

    engine::Ref<engine::Camera> cam;
    float circleCenterY = 0.5f;
    float circleRadiusPercent = 0.5f;
    bool showGizmos = false;
    float dropFrom = 0.3f, dropFromRange = 0.6f, floorLevel = 0.3f, catchLevel = 0.4f;   // authored; nothing reads them

    glm::vec3 bottomLeft{0}, topRight{0};
    float worldHeight = 0, worldWidth = 0;
    glm::vec3 circleCenter{0};
    float circleRadius = 0;

    static glm::vec3 BottomLeft() { return instance ? instance.get()->bottomLeft : glm::vec3(0); }
    static glm::vec3 TopRight() { return instance ? instance.get()->topRight : glm::vec3(0); }
    static glm::vec3 CircleCenter() { return instance ? instance.get()->circleCenter : glm::vec3(0); }

    void Measure();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override { Measure(); }
};

} // namespace Korvella::Core
