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

    void Read(engine::AssetReader& r) {
        r("particleType", particleType);
        r("obj", obj);
        r.Optional("amountToPool", amountToPool);
        if (int(particleType) < 0 || int(particleType) > 9) r.Fail("particleType", "unknown value");
        if (obj.empty()) r.Fail("obj", "expected a template name");
        if (amountToPool < 0) r.Fail("amountToPool", "expected 0 or more");
    }
};

} // namespace Korvella::Core
