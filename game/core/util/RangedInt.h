#pragma once
#include "game/core/util/RNG.h"
#include "game/core/util/RangeOrFixed.h"

#include <cstdint>

namespace engine { class AssetReader; }

namespace Korvella::Core {

// An authored integer setting: a fixed value, or a range [minValue, maxValue) that RNG draws from.
// A range whose minimum is above its maximum is refused when it is read.
struct RangedInt {
    int32_t fixedValue = 0;
    int32_t minValue = 0;
    int32_t maxValue = 0;
    RangeOrFixed rangeOrFixed = RangeOrFixed::Fixed;

    RangedInt() = default;
    RangedInt(int32_t min, int32_t max) : minValue(min), maxValue(max), rangeOrFixed(RangeOrFixed::Range) {}
    explicit RangedInt(int32_t fixed) : fixedValue(fixed), minValue(fixed), maxValue(fixed) {}

    // Fixed mode: fixedValue, no draw. Range mode: RNG.Range(minValue, maxValue), one draw, maximum exclusive.
    int32_t GetValue() const {
        return rangeOrFixed == RangeOrFixed::Range ? RNG::Range(minValue, maxValue) : fixedValue;
    }
    RangedInt DeepCopy() const;

    void Read(engine::AssetReader& r);

    bool operator==(const RangedInt&) const = default;
};

} // namespace Korvella::Core
