#pragma once
#include "ZephylSDK/core/ZephylConnectTypes.h"
#include "ZephylSDK/core/records/ZephylInGameRewardData.h"

#include <cstdint>
#include <memory>

namespace QuillfenZephylSDK {

// What a won reward and a history entry share, so the redemption UI treats both alike.
class IZephylReward {
public:
    // Marks a timestamp of an event that has not happened.
    static constexpr int64_t NoTimestampValue = INT64_MIN;

    virtual ~IZephylReward() = default;
    virtual const ZephylText& winningMessage() const = 0;
    virtual const ZephylRedemptionDisplayFlags& redemptionDisplayFlags() const = 0;
    virtual const ZephylRedemptionMethod& redemptionMethod() const = 0;
    virtual const ZephylText& redemptionCode() const = 0;
    virtual const ZephylText& redemptionURL() const = 0;
    virtual const ZephylText& redemptionSteps() const = 0;
    virtual const ZephylText& termsAndConditions() const = 0;
    virtual const std::shared_ptr<ZephylInGameRewardData>& inGameRewardForRedemption() const = 0;
    virtual bool redemptionConfirmed() const = 0;
    virtual int64_t redemptionConfirmedTimestamp() const = 0;
    virtual bool inGameRewardForRedemptionClaimed() const = 0;
    virtual int64_t inGameRewardForRedemptionClaimTimestamp() const = 0;
};

} // namespace QuillfenZephylSDK
