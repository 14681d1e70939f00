#pragma once
#include <cstdint>

namespace QuillfenZephylSDK {

// Something drawn at a canvas sorting order that can be read and changed.
class IZephylSortingOrderable {
public:
    virtual ~IZephylSortingOrderable() = default;
    virtual int32_t GetSortingOrder() = 0;
    virtual void SetSortingOrder(int32_t sortingOrder) = 0;
};

} // namespace QuillfenZephylSDK
