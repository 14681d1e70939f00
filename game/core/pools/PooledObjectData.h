#pragma once
// One pool definition: which kind, the template its copies are made from, how many.
#include "game/core/pools/PoolId.h"

#include "engine/core/Assets.h"

#include <string>

namespace Korvella::Core {

struct PooledObjectData {
    PoolId id = PoolId::Bollard;
    std::string obj;     // template name; the copies join the pool of the template's own kind
    int poolSize = 20;

    void Read(engine::AssetReader& r) {
        r("id", id);
        r("obj", obj);
        r.Optional("poolSize", poolSize);
        if (int(id) < 0 || int(id) > 7) r.Fail("id", "unknown value");
        if (obj.empty()) r.Fail("obj", "expected a template name");
        if (poolSize < 0) r.Fail("poolSize", "expected 0 or more");
    }
};

} // namespace Korvella::Core
