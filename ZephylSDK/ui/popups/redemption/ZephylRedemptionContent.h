#pragma once
#include "ZephylSDK/core/IZephylReward.h"
#include "engine/core/Component.h"

#include <memory>

namespace QuillfenZephylSDK {

// One way of the visit section to redeem a prize (its link or its code).
class ZephylRedemptionContent : public engine::Behaviour {
public:
    virtual void Configure(const std::shared_ptr<IZephylReward>& reward) = 0;
    virtual void Release() = 0;
};

} // namespace QuillfenZephylSDK
