#pragma once
// Test rig: shows a fake-height detector's levels as three markers that rise with its actual
// floor, its eased floor and its air level, and tints the floor marker green while the
// detector is visually in the air.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

namespace Korvella::Core {

class FakeYDetector;

class FakeYVisualiser : public engine::Behaviour {
public:
    engine::Ref<FakeYDetector> _detector;
    engine::Ref<engine::Transform> actualFloorLevelTransform, floorLevelTransform, airLevelTransform;
    engine::Ref<engine::SpriteRenderer> floorSprite;
    float multiplier = 1;   // marker units a level

protected:
    void OnEnable() override;
    void Update() override;

private:
    bool stored_ = false;
    glm::vec3 actualFloorStart_{0, 0, 0}, floorStart_{0, 0, 0}, airStart_{0, 0, 0};
};

} // namespace Korvella::Core
