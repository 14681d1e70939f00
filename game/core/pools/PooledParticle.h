#pragma once
// A pooled particle effect. It is busy from Use until its particles have all died; the
// particle system's stop callback then puts it back. While it is free its particle system
// is switched off, so an idle effect costs nothing from frame to frame.
#include "game/core/pools/ParticleType.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
} // namespace engine

namespace Korvella::Core {

struct ParticleEffectData;

class PooledParticle : public engine::Behaviour {
public:
    engine::Transform* _transform = nullptr;     // its own transform
    engine::ParticleSystem* system = nullptr;    // its own particle system (found when it wakes if not set)
    ParticleType particleType = ParticleType::ZombieSplat1;   // authored; not used for lookup
    bool inUse = false;

    // In use, moved to (x, y, 0) and played.
    void Use(glm::vec2 position);
    // Free again, stopped and parked at (0, -500, 0).
    void PutBack();

    // Builds an authored effect's template: a particle system that plays one burst of
    // `look` when used, drawing from a random source of its own (never the race's).
    static void Build(engine::GameObject& root, const ParticleEffectData& look);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Subscription stopped_;
    bool configured_ = false;
};

} // namespace Korvella::Core
