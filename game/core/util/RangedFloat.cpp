/*
 * Copies, reads and checks a float setting that is either fixed or a range.
 */
#include "game/core/util/RangedFloat.h"

#include "engine/core/Assets.h"

namespace Korvella::Core {

// Keeps only the active mode's values: fixed 5 with leftover limits 1 and 2 copies as 5, 5, 5, so
// a copy can compare unequal to its source.
RangedFloat RangedFloat::DeepCopy() const {
    if (rangeOrFixed == RangeOrFixed::Range) return RangedFloat(minValue, maxValue);
    return RangedFloat(fixedValue);
}

void RangedFloat::Read(engine::AssetReader& r) {
    r.Optional("fixedValue", fixedValue);
    r.Optional("minValue", minValue);
    r.Optional("maxValue", maxValue);
    r.Optional("rangeOrFixed", rangeOrFixed);
    // Only the mode is checked here; the order of the limits is left to RequireOrderedRange.
    if (rangeOrFixed != RangeOrFixed::Fixed && rangeOrFixed != RangeOrFixed::Range)
        r.Fail("rangeOrFixed", "unknown value");
}

void RangedFloat::RequireOrderedRange(const engine::AssetReader& r, const char* key) const {
    if (rangeOrFixed == RangeOrFixed::Range && minValue > maxValue)
        r.Fail(std::string(key) + ".minValue", "minimum " + std::to_string(minValue) + " is above maximum " +
                                                   std::to_string(maxValue));
}

} // namespace Korvella::Core
