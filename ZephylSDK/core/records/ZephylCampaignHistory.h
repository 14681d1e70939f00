/*
 * Base record for one past prize: it stores what was won and derives the redemption state from two
 * timestamps. Confirmed and claimed are not stored as flags; each is true when its timestamp
 * differs from NoTimestampValue. ZephylCampaignHistoryInternal fills the fields from JSON, and a
 * later change through the timestamp setters shows in the derived answers at once.
 */
#pragma once
#include "ZephylSDK/core/IZephylReward.h"
#include "ZephylSDK/core/cache/ZephylMediaContainer.h"
#include "ZephylSDK/core/records/ZephylRecordProperty.h"

#include <memory>

namespace QuillfenZephylSDK {

// One entry of the player's prize history.
class ZephylCampaignHistory : public IZephylReward, public ZephylMediaContainer {
public:
    const ZephylText& id() const override { return id_; }
    virtual void SetId(ZephylText value) { id_ = std::move(value); }
    ZEPHYL_RECORD_PROPERTY(int64_t, start, SetStart, 0)
    ZEPHYL_RECORD_PROPERTY(int64_t, end, SetEnd, 0)
    ZEPHYL_RECORD_PROPERTY_OVERRIDE(ZephylText, termsAndConditions, SetTermsAndConditions)
    ZEPHYL_RECORD_PROPERTY(ZephylText, campaignName, SetCampaignName)
    ZEPHYL_RECORD_PROPERTY_OVERRIDE(ZephylRedemptionDisplayFlags, redemptionDisplayFlags, SetRedemptionDisplayFlags,
                           ZephylRedemptionDisplayFlags::Everything)
    ZEPHYL_RECORD_PROPERTY_OVERRIDE(ZephylRedemptionMethod, redemptionMethod, SetRedemptionMethod, ZephylRedemptionMethod::URL_CODE)
    ZEPHYL_RECORD_PROPERTY_OVERRIDE(ZephylText, redemptionURL, SetRedemptionURL)
    ZEPHYL_RECORD_PROPERTY_OVERRIDE(ZephylText, redemptionCode, SetRedemptionCode)
    ZEPHYL_RECORD_PROPERTY_OVERRIDE(ZephylText, redemptionSteps, SetRedemptionSteps)
    ZEPHYL_RECORD_PROPERTY(int64_t, claimTimestamp, SetClaimTimestamp, 0)
    ZEPHYL_RECORD_PROPERTY(ZephylText, prizeName, SetPrizeName)
    ZEPHYL_RECORD_PROPERTY(ZephylText, prizeDescription, SetPrizeDescription)
    ZEPHYL_RECORD_PROPERTY_OVERRIDE(ZephylText, winningMessage, SetWinningMessage)
public:
    virtual bool hasLogo() const = 0;
    ZEPHYL_RECORD_PROPERTY_OVERRIDE(std::shared_ptr<ZephylInGameRewardData>, inGameRewardForRedemption, SetInGameRewardForRedemption)
public:
    // The sentinel alone means unconfirmed. To clear the state, store NoTimestampValue rather than
    // some other value that looks empty, since anything different from it counts as confirmed.
    bool redemptionConfirmed() const override { return redemptionConfirmedTimestamp_ != NoTimestampValue; }
    int64_t redemptionConfirmedTimestamp() const override { return redemptionConfirmedTimestamp_; }
    virtual void SetRedemptionConfirmedTimestamp(int64_t ticks) { redemptionConfirmedTimestamp_ = ticks; }
    bool inGameRewardForRedemptionClaimed() const override {
        return inGameRewardForRedemptionClaimTimestamp_ != NoTimestampValue;
    }
    int64_t inGameRewardForRedemptionClaimTimestamp() const override { return inGameRewardForRedemptionClaimTimestamp_; }
    virtual void SetInGameRewardForRedemptionClaimTimestamp(int64_t ticks) { inGameRewardForRedemptionClaimTimestamp_ = ticks; }
    // There is an in-game reward, the redemption is confirmed and the reward not yet claimed.
    virtual bool inGameRewardForRedemptionClaimable() const {
        // With a reward present, a confirmation time set and no claim time, the result is true;
        // once a claim time is stored it turns false. A null reward gives false whatever the
        // timestamps say.
        return inGameRewardForRedemption_ && redemptionConfirmed() && !inGameRewardForRedemptionClaimed();
    }
    virtual void GetLogoTexture(const std::string& cookie, OnTextureGet onGet) = 0;

protected:
    ZephylCampaignHistory() = default;
    ZephylText id_;
    // Starts at the sentinel, so a record whose constructor sets no date reads as unconfirmed.
    int64_t redemptionConfirmedTimestamp_ = NoTimestampValue;
    int64_t inGameRewardForRedemptionClaimTimestamp_ = NoTimestampValue;
};

} // namespace QuillfenZephylSDK
