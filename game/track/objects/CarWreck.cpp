/*
 * Dresses a wreck from its two sprites and later blows it up. SetUp skips a layer whose renderer
 * is gone, and the shadow reuses the body sprite.
 */
#include "game/track/objects/CarWreck.h"

#include "game/core/pools/PooledParticleManager.h"

namespace Korvella::Core {

void CarWreck::SetUp() {
    if (auto* r = bodySpriteRenderer.lock()) {
        r->sprite = bodySprite;
        // With z at 0.2 the body lies at -0.2 and the window at -0.4, nearer the viewer.
        r->transform().localPosition.z = -z;
    }
    if (auto* r = shadowSpriteRenderer.lock()) r->sprite = bodySprite;
    if (auto* r = windowSpriteRenderer.lock()) {
        r->sprite = windowSprite;
        r->transform().localPosition.z = -2 * z;
    }
}

void CarWreck::Explode() {
    if (exploded_) return;
    exploded_ = true;
    if (auto* particles = PooledParticleManager::instance.lock()) {
        glm::vec2 at{transform().position()};
        for (ParticleType type : {ParticleType::Explosion1, ParticleType::Explosion2, ParticleType::Explosion3,
                                  ParticleType::Explosion4, ParticleType::Explosion5})
            particles->DoParticle(type, at);
    }
    // Outside the particle check, so the wreck goes even when no particle manager exists.
    engine::GameObject::Destroy(&gameObject());
}

} // namespace Korvella::Core
