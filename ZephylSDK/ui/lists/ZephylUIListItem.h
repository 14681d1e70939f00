#pragma once
#include "engine/core/Component.h"

namespace QuillfenZephylSDK {

// One row of a pooled list: shows record `data`, the record at position `index`, and gives
// back what it took (textures, callbacks) on Release.
template <class TData>
class ZephylUIListItem : public engine::Behaviour {
public:
    using Data = TData;
    virtual void Configure(int index, const TData& data) = 0;
    virtual void Release() = 0;
};

} // namespace QuillfenZephylSDK
