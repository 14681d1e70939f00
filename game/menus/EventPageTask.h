#pragma once
#include "game/race/NitroCharge.h"

#include "engine/core/Assets.h"

namespace Korvella::Core {

// One challenge task: the kind counted and a count (the target on an authored page,
// the number achieved in the live list).
struct EventPageTask {
    NitroCharge nitroCharge = NitroCharge::Nudge;
    int count = 0;

    EventPageTask() = default;
    EventPageTask(NitroCharge kind, int n) : nitroCharge(kind), count(n) {}

    void Read(engine::AssetReader& r) {
        r("nitroCharge", nitroCharge);
        r("count", count);
        if (int(nitroCharge) < 0 || int(nitroCharge) > 19) r.Fail("nitroCharge", "unknown kind");
        if (count < 1) r.Fail("count", "a task needs a target of at least 1");
    }
};

} // namespace Korvella::Core
