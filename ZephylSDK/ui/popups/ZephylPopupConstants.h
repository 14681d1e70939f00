#pragma once
#include <cstdint>
#include <limits>

namespace QuillfenZephylSDK {

class ZephylPopupConstants {
public:
    // As a sorting-order override: keep the view's authored canvas order. As a read order:
    // none could be read.
    static constexpr int32_t NoSortingOrderOverride = std::numeric_limits<int32_t>::min();
};

} // namespace QuillfenZephylSDK
