/*
 * Builds a history record from one JSON entry and serves its media through ZephylMediaProvider.
 * The constructor copies the values out of the JSON and, for pictures and video, keeps just the
 * URLs. Each media request then hands the matching URL to the provider together with the caller's
 * cookie and callback.
 */
#include "ZephylSDK/core/records/ZephylCampaignHistoryInternal.h"

#include "ZephylSDK/core/util/RedemptionUtils.h"
#include "ZephylSDK/core/ReturnValueKeys.h"
#include "ZephylSDK/core/records/ZephylJsonReader.h"
#include "ZephylSDK/core/cache/ZephylMediaProvider.h"

namespace QuillfenZephylSDK {

ZephylCampaignHistoryInternal::ZephylCampaignHistoryInternal(const ZephylJson& json) {
    using K = ReturnValueKeys;
    using R = ZephylJsonReader;
    id_ = R::Text(json, K::CampaignId);
    termsAndConditions_ = R::Text(json, K::TermsAndConditions);
    // Goes through the URL reader although it is a code; Text would keep the word null as a value.
    redemptionCode_ = R::Url(json, K::RedemptionCode);
    claimTimestamp_ = R::Date(json, K::ClaimTimestamp);
    campaignName_ = R::Text(json, K::CampaignName);
    prizeName_ = R::Text(json, K::PrizeName);
    prizeDescription_ = R::Text(json, K::PrizeDescription);
    winningMessage_ = R::Text(json, K::WinningMessage);
    redemptionURL_ = R::Url(json, K::RedemptionUrl);
    redemptionSteps_ = R::Text(json, K::RedemptionSteps);
    // Gets the whole entry, not a single value as the redemption method parser does.
    redemptionDisplayFlags_ = RedemptionUtils::ParseRedemptionDisplayFlags(&json);
    redemptionMethod_ = RedemptionUtils::ParseRedemptionMethod(R::Text(json, K::RedemptionMethod));
    start_ = R::Date(json, K::StartDate);
    end_ = R::Date(json, K::EndDate);
    inGameRewardForRedemption_ = RedemptionUtils::ParseInGameReward(R::Get(json, K::InGameReward));
    // The explicit fallback matters: without it an absent date would take the reader's default of
    // 0, while redemptionConfirmed() compares with NoTimestampValue.
    redemptionConfirmedTimestamp_ = R::Date(json, K::RedemptionConfirmedTimestamp, NoTimestampValue);
    inGameRewardForRedemptionClaimTimestamp_ = R::Date(json, K::InGameRewardClaimTimestamp, NoTimestampValue);
    _promoImageURL = R::Url(json, K::PrizeImage);
    _logoImageURL = R::Url(json, K::CampaignLogoImage);
    _promoVideoURL = R::Url(json, K::PrizeVideo);
    _promoVideoLooping = R::Flag(json, K::PrizeVideoLooping);
}

void ZephylCampaignHistoryInternal::GetTexture(const std::string& cookie, OnTextureGet onGet) {
    ZephylMediaProvider::FetchTexture(_promoImageURL, nullptr, cookie, std::move(onGet));
}

void ZephylCampaignHistoryInternal::GetVideoURL(const std::string& cookie, OnVideoGet onGet) {
    ZephylMediaProvider::FetchVideo(_promoVideoURL, _promoVideoLooping, cookie, std::move(onGet));
}

void ZephylCampaignHistoryInternal::GetLogoTexture(const std::string& cookie, OnTextureGet onGet) {
    ZephylMediaProvider::FetchTexture(_logoImageURL, nullptr, cookie, std::move(onGet));
}

// Drops the disk copies of both pictures and the video, and does nothing when there is no current
// provider. The URLs stay in the record, so the media can be requested again afterwards.
void ZephylCampaignHistoryInternal::ClearCache() {
    if (auto* provider = ZephylMediaProvider::current()) {
        provider->DeleteTextureFromDiskCache(_promoImageURL);
        provider->DeleteTextureFromDiskCache(_logoImageURL);
        provider->DeleteVideoFromDiskCache(_promoVideoURL);
    }
}

} // namespace QuillfenZephylSDK
