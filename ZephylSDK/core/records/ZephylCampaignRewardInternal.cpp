/*
 * Builds a reward from the claimed campaign and the JSON describing the prize, then serves the
 * prize's media. The campaign is checked and stored before any JSON is read. Media requests go
 * through ZephylMediaProvider with the prize's own URLs, not those of the campaign.
 */
#include "ZephylSDK/core/records/ZephylCampaignRewardInternal.h"

#include "ZephylSDK/core/util/RedemptionUtils.h"
#include "ZephylSDK/core/ReturnValueKeys.h"
#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/core/records/ZephylJsonReader.h"
#include "ZephylSDK/core/cache/ZephylMediaProvider.h"

namespace QuillfenZephylSDK {

ZephylCampaignRewardInternal::ZephylCampaignRewardInternal(std::shared_ptr<ZephylCampaign> campaign, const ZephylJson& json) {
    // Must stay ahead of the move on the next line, which leaves the parameter null and would make
    // this test throw every time.
    if (!campaign) throw ZephylArgumentNullError("campaign");
    campaign_ = std::move(campaign);
    using K = ReturnValueKeys;
    using R = ZephylJsonReader;
    // Taken from this JSON, not from campaign_; the two ids are not compared here.
    id_ = R::Text(json, K::CampaignId);
    prizeName_ = R::Text(json, K::PrizeName);
    prizeDescription_ = R::Text(json, K::PrizeDescription);
    winningMessage_ = R::Text(json, K::WinningMessage);
    redemptionCode_ = R::Url(json, K::RedemptionCode);
    redemptionURL_ = R::Url(json, K::RedemptionUrl);
    redemptionSteps_ = R::Text(json, K::RedemptionSteps);
    alreadyClaimed_ = R::Flag(json, K::AlreadyClaimed);
    redemptionDisplayFlags_ = RedemptionUtils::ParseRedemptionDisplayFlags(&json);
    redemptionMethod_ = RedemptionUtils::ParseRedemptionMethod(R::Text(json, K::RedemptionMethod));
    _rewardImageURL = R::Url(json, K::PrizeImage);
    _rewardVideoURL = R::Url(json, K::PrizeVideo);
    _rewardVideoLooping = R::Flag(json, K::PrizeVideoLooping);
}

void ZephylCampaignRewardInternal::GetTexture(const std::string& cookie, OnTextureGet onGet) {
    ZephylMediaProvider::FetchTexture(_rewardImageURL, nullptr, cookie, std::move(onGet));
}

void ZephylCampaignRewardInternal::GetVideoURL(const std::string& cookie, OnVideoGet onGet) {
    ZephylMediaProvider::FetchVideo(_rewardVideoURL, _rewardVideoLooping, cookie, std::move(onGet));
}

// Works on the prize's picture and video URLs; the campaign's media has its own ClearCache.
void ZephylCampaignRewardInternal::ClearCache() {
    if (auto* provider = ZephylMediaProvider::current()) {
        provider->DeleteTextureFromDiskCache(_rewardImageURL);
        provider->DeleteVideoFromDiskCache(_rewardVideoURL);
    }
}

} // namespace QuillfenZephylSDK
