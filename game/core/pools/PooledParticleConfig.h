#pragma once
// One pooled particle effect: its kind, the template its copies are made from, how many.
#include "game/core/pools/ParticleType.h"

#include "engine/core/Assets.h"

#include <string>

namespace Korvella::Core {

struct PooledParticleConfig {
    ParticleType particleType = ParticleType::ZombieSplat1;
    std::string obj;       // template name; its root carries a PooledParticle
    int amountToPool = 0;

    static constexpr int kMaxAmount = 64;   // copies of one effect; a pool never grows

    void Read(engine::AssetReader& r) {
        r("particleType", particleType);
        r("obj", obj);
        r("amountToPool", amountToPool);
        if (int(particleType) < 0 || int(particleType) >= kParticleTypeCount) r.Fail("particleType", "unknown value");
        if (obj.empty()) r.Fail("obj", "expected a template name");
        if (amountToPool < 1 || amountToPool > kMaxAmount)
            r.Fail("amountToPool", "expected 1 to " + std::to_string(kMaxAmount));
    }
};

} // namespace Korvella::Core
