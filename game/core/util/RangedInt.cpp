#include "game/core/util/RangedInt.h"

#include "engine/core/Assets.h"

namespace Korvella::Core {

RangedInt RangedInt::DeepCopy() const {
    if (rangeOrFixed == RangeOrFixed::Range) return RangedInt(minValue, maxValue);
    return RangedInt(fixedValue);
}

void RangedInt::Read(engine::AssetReader& r) {
    r.Optional("fixedValue", fixedValue);
    r.Optional("minValue", minValue);
    r.Optional("maxValue", maxValue);
    r.Optional("rangeOrFixed", rangeOrFixed);
    if (rangeOrFixed != RangeOrFixed::Fixed && rangeOrFixed != RangeOrFixed::Range)
        r.Fail("rangeOrFixed", "unknown value");
    // Drawing from such a range would fail in the middle of a race; refuse it here instead.
    if (rangeOrFixed == RangeOrFixed::Range && minValue > maxValue)
        r.Fail("minValue", "minimum " + std::to_string(minValue) + " is above maximum " + std::to_string(maxValue));
}

} // namespace Korvella::Core
