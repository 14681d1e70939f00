#pragma once
// Drag steering: publishes an angle from the primary touch's travel across the world since it
// began. Nothing reads the angle.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Korvella::Core {

class DrivingControls final : public engine::Behaviour {
public:
    static inline engine::Ref<DrivingControls> instance;

    glm::vec2 touchStartPos{0, 0};   // world
    float myTouchStartAngle = 0;

    void Awake() override { instance = this; }
    void OnDestroy() override { if (instance.lock() == this) instance.reset(); }
    void Start() override;
    void Update() override;

private:
    engine::Subscription started_, ended_;
};

} // namespace Korvella::Core
