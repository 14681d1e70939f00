#pragma once
#include "ZephylSDK/core/IZephylReward.h"
#include "engine/core/Component.h"

#include <memory>

namespace QuillfenZephylSDK {

// The text above the redemption sections.
class ZephylRedemptionInfoBase : public engine::Behaviour {
public:
    virtual void Configure(const ZephylText& userId, const std::shared_ptr<IZephylReward>& reward) = 0;
    virtual void Release() = 0;
};

} // namespace QuillfenZephylSDK
