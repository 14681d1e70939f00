#pragma once
#include "ZephylSDK/core/ZephylText.h"
#include "engine/core/Component.h"

#include <cstdint>

namespace QuillfenZephylSDK {

enum class ZephylRedemptionEmailSectionFlags : uint32_t { None = 0, ShowOrText = 1, Everything = 1 };

// Has the redemption instructions sent to an address the player types in.
class ZephylRedemptionEmailSectionBase : public engine::Behaviour {
public:
    virtual void Configure(const ZephylText& userId, const ZephylText& campaignId, ZephylRedemptionEmailSectionFlags flags) = 0;
    virtual void Release() = 0;
};

} // namespace QuillfenZephylSDK
