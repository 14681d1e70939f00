/*
 * Keeps one flag per page, true at the current position, and hands the whole list to the base
 * class's Configure. Configure with a count fits the list to the pages; SetCurrentPosition keeps
 * the page count and only moves the mark.
 */
#pragma once
// The page dots: one per page, the current page's marked; a position outside the pages
// marks none.
#include "ZephylSDK/ui/lists/ZephylPooledUIList.h"
#include "ZephylSDK/ui/widgets/ZephylPositionIndicator.h"

namespace QuillfenZephylSDK {

class ZephylPositionIndicatorList : public ZephylPooledUIList<ZephylPositionIndicator, bool> {
public:
    using ZephylPooledUIList::Configure;

    void Configure(int currentPosition, int count) {
        if (count < 0) count = 0;
        if (int(_internalData.size()) > count) _internalData.resize(size_t(count));
        for (int i = 0; i < count; ++i) {
            // Overwrites the flags already there and appends the missing ones: position 1 of 3
            // gives false, true, false.
            if (i < int(_internalData.size())) _internalData[size_t(i)] = i == currentPosition;
            else _internalData.push_back(i == currentPosition);
        }
        Configure(&_internalData);
    }
    void SetCurrentPosition(int currentPosition) {
        for (size_t i = 0; i < _internalData.size(); ++i) _internalData[i] = int(i) == currentPosition;
        Configure(&_internalData);
    }

private:
    std::vector<bool> _internalData;
};

} // namespace QuillfenZephylSDK
