#pragma once
// Makes every pooled particle effect when the race scene starts and plays them on request.
// Like the object pools it never grows: when every effect of a kind is busy, a request
// shows nothing.
//
//   PooledParticleManager::instance->DoParticle(ParticleType::CoinCollect1, coinPosition);
#include "game/core/pools/ParticleType.h"
#include "game/core/pools/PooledParticle.h"
#include "game/core/pools/PooledParticleConfig.h"

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <map>
#include <string>
#include <vector>

namespace Korvella::Core {

class PooledParticleManager : public engine::Behaviour {
public:
    static inline engine::Ref<PooledParticleManager> instance;   // set when created

    std::vector<PooledParticleConfig> config;
    std::map<ParticleType, std::vector<engine::Ref<PooledParticle>>> particles;

    // The first idle effect of that kind, in creation order, is moved there and played;
    // nothing happens when all are busy. A kind with no pool at all is an
    // ArgumentOutOfRangeError ("particleType").
    void DoParticle(ParticleType type, glm::vec2 position);

    // For each entry of `config` in order, amountToPool copies of its template under this
    // object, each put back (stopped, parked). A second entry of one kind is an
    // std::invalid_argument; a missing template, or one without a PooledParticle on its
    // root, an AssetError naming it.
    void CreatePools();

    // The authored configs of an asset of PooledParticles ("Pools/Particles"), with the
    // template of each effect they name (an asset of ParticleEffectData) registered under
    // its asset path unless a template of that name exists. Bad content is an AssetError
    // naming the file and the field.
    static std::vector<PooledParticleConfig> LoadConfig(const std::string& assetPath);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool created_ = false;
};

} // namespace Korvella::Core
