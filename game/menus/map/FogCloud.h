#pragma once
// One cloud of the island map's fog: a tinted sprite in front of the map that can shrink over
// a partly revealed spot or drift away from the island's centre and fade once the spot is
// revealed. Its motions run on real time.
#include "engine/core/GameObject.h"
#include "engine/render/Bounds.h"
#include "engine/render/SpriteRenderer.h"

namespace Korvella::Core {

class FogCloud final : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::Transform> _transform;
    engine::Color color = engine::Color::White();
    bool InUse = false;
    bool revealing = false;

    static constexpr float kShrunkScale = 0.4f;

    glm::vec3 Pos() const;
    glm::vec3 Scale() const;
    // The drawn sprite's box in world space.
    engine::Bounds Bounds() const;

    void ActivateCloud(bool on);
    void SetAlpha(float alpha);
    void SetPos(glm::vec3 pos);
    void SetScale(glm::vec3 scale);
    void SetSprite(std::shared_ptr<engine::Sprite> sprite);
    // Drifts away from the island centre and fades out, then frees the cloud.
    void Reveal(glm::vec2 islandCenter);
    void ScaleDown();
    void ScaleDownInstant();

private:
    engine::Routine RevealRoutine(glm::vec2 islandCenter);
    engine::Routine ScaleDownRoutine();
    engine::Transform& Body();
};

} // namespace Korvella::Core
