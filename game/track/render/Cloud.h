#pragma once
// A cloud that drifts sideways over its chunk, raised towards the camera, with its shadow on
// the ground below.
#include "game/track/CurveRoadPoint.h"
#include "game/track/render/CloudPlacement.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <memory>
#include <vector>

namespace Korvella::Core {

class Cloud : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> _cloudTransform, _shadowTransform;
    // Entry k of one list matches entry k of the other.
    std::vector<std::shared_ptr<engine::Sprite>> cloudSprites, cloudShadowSprites;
    engine::Ref<engine::SpriteRenderer> cloudRenderer, shadowRenderer;
    float moveSpeed = 10;   // units a second
    glm::vec3 pos{0};

    static constexpr int kLooks = 2;   // cloud sprites (and shadows) the template holds

    // Three RNG draws: where across the road, how high, which sprite.
    void Init(const CurveRoadPoint& point);
    // The same three draws, made now for a cloud placed later over the chunk's point `roadPoint`.
    static CloudPlacement Draw(int roadPoint);
    // Places the cloud as drawn, over `point`.
    void Init(const CurveRoadPoint& point, const CloudPlacement& drawn);

    // The cloud template: a cloud and a shadow child, each with its sprite renderer.
    static void Build(engine::GameObject& root);

protected:
    void Update() override;
    void LateUpdate() override;
};

} // namespace Korvella::Core
