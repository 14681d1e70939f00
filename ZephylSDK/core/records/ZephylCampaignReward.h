/*
 * Base record for a prize just won, tying the prize's own fields to the campaign it came from.
 * Terms and the in-game reward are not stored here but read from the campaign on each call, so a
 * campaign must be set before either is asked for. The redemption state is constant, unlike in the
 * history record, which derives it from timestamps.
 */
#pragma once
#include "ZephylSDK/core/IZephylReward.h"
#include "ZephylSDK/core/records/ZephylCampaign.h"
#include "ZephylSDK/core/cache/ZephylMediaContainer.h"
#include "ZephylSDK/core/records/ZephylRecordProperty.h"

#include <memory>

namespace QuillfenZephylSDK {

// The prize won by claiming a campaign.
class ZephylCampaignReward : public IZephylReward, public ZephylMediaContainer {
    // Shared ownership keeps the campaign alive while the reward holds it. It must not be null,
    // because the forwarding getters below dereference it; the subclass constructor enforces this
    // at creation.
    ZEPHYL_RECORD_PROPERTY(std::shared_ptr<ZephylCampaign>, campaign, SetCampaign)
public:
    const ZephylText& id() const override { return id_; }
    virtual void SetId(ZephylText value) { id_ = std::move(value); }
    ZEPHYL_RECORD_PROPERTY_OVERRIDE(ZephylRedemptionDisplayFlags, redemptionDisplayFlags, SetRedemptionDisplayFlags,
                           ZephylRedemptionDisplayFlags::Everything)
    ZEPHYL_RECORD_PROPERTY_OVERRIDE(ZephylRedemptionMethod, redemptionMethod, SetRedemptionMethod, ZephylRedemptionMethod::URL_CODE)
    ZEPHYL_RECORD_PROPERTY_OVERRIDE(ZephylText, redemptionURL, SetRedemptionURL)
    ZEPHYL_RECORD_PROPERTY_OVERRIDE(ZephylText, redemptionCode, SetRedemptionCode)
    ZEPHYL_RECORD_PROPERTY_OVERRIDE(ZephylText, redemptionSteps, SetRedemptionSteps)
    ZEPHYL_RECORD_PROPERTY(ZephylText, prizeName, SetPrizeName)
    ZEPHYL_RECORD_PROPERTY(ZephylText, prizeDescription, SetPrizeDescription)
    ZEPHYL_RECORD_PROPERTY_OVERRIDE(ZephylText, winningMessage, SetWinningMessage)
    ZEPHYL_RECORD_PROPERTY(bool, alreadyClaimed, SetAlreadyClaimed, false)
public:
    // Those of the claimed campaign.
    const ZephylText& termsAndConditions() const override { return campaign_->termsAndConditions(); }
    // Follows the campaign: if its in-game reward is replaced, this getter returns the new one.
    const std::shared_ptr<ZephylInGameRewardData>& inGameRewardForRedemption() const override {
        return campaign_->inGameRewardForRedemption();
    }
    // A fresh reward is neither confirmed nor has its in-game reward been claimed.
    bool redemptionConfirmed() const override { return false; }
    // The sentinel agrees with redemptionConfirmed() being false; the two must change together.
    int64_t redemptionConfirmedTimestamp() const override { return NoTimestampValue; }
    bool inGameRewardForRedemptionClaimed() const override { return false; }
    int64_t inGameRewardForRedemptionClaimTimestamp() const override { return NoTimestampValue; }

protected:
    ZephylCampaignReward() = default;
    ZephylText id_;
};

} // namespace QuillfenZephylSDK
