/*
 * Runs one reusable burst effect. Build assembles the particle system and this component on a
 * template root; Use shows the burst at a position, and the system's stop callback leads to
 * PutBack, which frees the effect for the next Use. Both switch inUse and the system's enabled
 * state together.
 */
#include "game/core/pools/PooledParticle.h"

#include "game/core/pools/ParticleEffectData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"

#include <cstdint>

namespace Korvella::Core {
namespace {

constexpr float kBurstDuration = 0.05f;   // the burst leaves on the first frame; then no more
constexpr std::uint32_t kRandomSeed = 1;

} // namespace

void PooledParticle::Awake() {
    // Use and PutBack repeat this check, so they do not depend on Awake having run first.
    if (!_transform) _transform = &transform();
    if (!system) system = GetComponent<engine::ParticleSystem>();
    if (!system) engine::Log::Error("PooledParticle on '" + gameObject().name + "' has no particle system");
}

void PooledParticle::OnEnable() {
    // Without a system nothing is marked configured, so a later enable can still do it; once done,
    // the guard keeps PutBack from being subscribed twice.
    if (configured_ || !system) return;
    configured_ = true;
    system->main.playOnAwake = false;
    system->main.stopAction = engine::ParticleStopAction::Callback;
    stopped_ = system->onStopped.Add([this] { PutBack(); });
}

void PooledParticle::Use(glm::vec2 position) {
    if (!_transform) _transform = &transform();
    inUse = true;
    _transform->SetPosition({position.x, position.y, 0});
    if (!system) return;
    // PutBack left the system disabled, so it is enabled before it plays.
    system->SetEnabled(true);
    system->Play();
}

void PooledParticle::PutBack() {
    if (!_transform) _transform = &transform();
    inUse = false;
    if (system) {
        system->Stop();
        system->SetEnabled(false);
    }
    _transform->SetPosition({0, -500, 0});
}

void PooledParticle::Build(engine::GameObject& root, const ParticleEffectData& look) {
    auto& ps = root.AddComponent<engine::ParticleSystem>();
    ps.main.playOnAwake = false;
    ps.main.loop = false;
    ps.main.duration = kBurstDuration;
    ps.main.startLifetime = look.lifetime;
    ps.main.startSpeed = look.speed;
    ps.main.startSize = look.size;
    ps.main.startColor = look.color;
    ps.main.gravityModifier = look.gravity;
    ps.main.maxParticles = look.count;
    ps.emission.rateOverTime = 0;
    ps.emission.bursts = {{0, look.count}};
    ps.shape.radius = look.radius;
    ps.shape.angle = look.angle;
    ps.overLifetime.enabled = true;
    ps.overLifetime.endColor = look.endColor;
    ps.overLifetime.endSize = look.endSize;
    ps.sprite = engine::Sprite::Find(look.sprite);
    ps.sortingOrder = look.sortingOrder;
    // Each system starts from the same fixed seed rather than a varying one.
    ps.useAutoRandomSeed = false;
    ps.randomSeed = kRandomSeed;
    auto& effect = root.AddComponent<PooledParticle>();
    effect.system = &ps;
}

} // namespace Korvella::Core
