#pragma once
// The race's pooled particle effects (assets/Pools/Particles.json): one config for every
// kind of effect the game raises, each naming the effect it copies (an asset under
// assets/Particles) and how many copies to make.
#include "game/core/pools/PooledParticleConfig.h"

#include "engine/core/Assets.h"

#include <string>
#include <vector>

namespace Korvella::Core {

struct PooledParticles {
    std::vector<PooledParticleConfig> particles;

    // A kind with no config, or with a second one, is an error on "particles" naming it.
    void Read(engine::AssetReader& r) {
        r("particles", particles);
        bool seen[kParticleTypeCount] = {};
        for (const PooledParticleConfig& entry : particles) {
            bool& once = seen[int(entry.particleType)];
            if (once) r.Fail("particles", "a second config of " + std::string(ToString(entry.particleType)));
            once = true;
        }
        for (int i = 0; i < kParticleTypeCount; ++i)
            if (!seen[i]) r.Fail("particles", "no config of " + std::string(ToString(ParticleType(i))));
    }
};

} // namespace Korvella::Core
