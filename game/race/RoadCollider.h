#pragma once
// On a wheel collider of the car: whether that wheel touches the main road. Nothing in the
// driving model reads it; the car's presentation may.
#include "engine/core/GameObject.h"

namespace Korvella::Core {

enum class RoadSurface { MainRoad = 0, EdgeRoad = 1 };

class RoadCollider final : public engine::Behaviour {
public:
    RoadSurface mySurface = RoadSurface::EdgeRoad;
    bool collidingWithMainRoad = false;

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};

} // namespace Korvella::Core
