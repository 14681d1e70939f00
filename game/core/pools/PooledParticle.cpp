#include "game/core/pools/PooledParticle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"

namespace Korvella::Core {

void PooledParticle::Awake() {
    if (!_transform) _transform = &transform();
    if (!system) system = GetComponent<engine::ParticleSystem>();
    if (!system) engine::Log::Error("PooledParticle on '" + gameObject().name + "' has no particle system");
}

void PooledParticle::OnEnable() {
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
    if (system) system->Play();
}

void PooledParticle::PutBack() {
    if (!_transform) _transform = &transform();
    inUse = false;
    if (system) system->Stop();
    _transform->SetPosition({0, -500, 0});
}

} // namespace Korvella::Core
