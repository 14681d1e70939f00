#pragma once
// A pooled list inside a scroll view that scrolls back to its start every time it is filled.
#include "ZephylSDK/ui/lists/ZephylPooledUIList.h"
#include "ZephylSDK/ui/widgets/ZephylScrollRectReset.h"

namespace QuillfenZephylSDK {

template <class TItem, class TData>
class ZephylScrollResetPooledUIList : public ZephylPooledUIList<TItem, TData> {
public:
    engine::Ref<ZephylScrollRectReset> _scrollReset;   // may be absent

    void Configure(const std::vector<TData>* data) override {
        ZephylPooledUIList<TItem, TData>::Configure(data);
        if (auto* reset = _scrollReset.lock()) reset->ResetPositions();
    }
};

} // namespace QuillfenZephylSDK
