#pragma once
#include "ZephylSDK/core/records/ZephylInGameRewardData.h"
#include "engine/core/Component.h"

#include <memory>

namespace QuillfenZephylSDK {

// Shows an in-game currency reward: the currency's icon and the amount.
class ZephylInGameRewardViewBase : public engine::Behaviour {
public:
    virtual void Configure(const std::shared_ptr<ZephylInGameRewardData>& reward) = 0;
    virtual void Release() = 0;
};

} // namespace QuillfenZephylSDK
