#pragma once
#include "ZephylSDK/core/IZephylReward.h"
#include "engine/core/Component.h"

#include <memory>

namespace QuillfenZephylSDK {

// Shows the redemption QR code of a user's reward.
class ZephylQrCodeViewBase : public engine::Behaviour {
public:
    virtual void Configure(const ZephylText& userId, const std::shared_ptr<IZephylReward>& reward) = 0;
    virtual void Release() = 0;
};

} // namespace QuillfenZephylSDK
