#pragma once
#include "game/core/util/RNG.h"
#include "game/core/util/RangeOrFixed.h"

namespace engine { class AssetReader; }

namespace Korvella::Core {

// An authored float setting: a fixed value, or a range that RNG draws from.
// Authored as {"rangeOrFixed": "Range", "minValue": 25, "maxValue": 45} (every key optional).
struct RangedFloat {
    float fixedValue = 0;
    float minValue = 0;
    float maxValue = 0;
    RangeOrFixed rangeOrFixed = RangeOrFixed::Fixed;

    RangedFloat() = default;
    RangedFloat(float min, float max) : minValue(min), maxValue(max), rangeOrFixed(RangeOrFixed::Range) {}
    explicit RangedFloat(float fixed) : fixedValue(fixed), minValue(fixed), maxValue(fixed) {}

    // Fixed mode: fixedValue, no draw. Range mode: RNG.Range(minValue, maxValue), one draw.
    float GetValue() const {
        return rangeOrFixed == RangeOrFixed::Range ? RNG::Range(minValue, maxValue) : fixedValue;
    }
    RangedFloat DeepCopy() const;

    void Read(engine::AssetReader& r);
    // For settings that are drawn from: a range whose minimum is above its maximum is an
    // authoring mistake; reported on the field `key` of `r`.
    void RequireOrderedRange(const engine::AssetReader& r, const char* key) const;

    bool operator==(const RangedFloat&) const = default;
};

} // namespace Korvella::Core
