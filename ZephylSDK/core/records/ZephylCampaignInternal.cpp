/*
 * Builds a campaign from its JSON object and answers media requests from the URLs it kept. The
 * constructor stores the addresses, and the media methods later pass them to ZephylMediaProvider
 * with the caller's cookie and callback. The box picture is the one request here that supplies a
 * fallback texture.
 */
#include "ZephylSDK/core/records/ZephylCampaignInternal.h"

#include "ZephylSDK/core/util/RedemptionUtils.h"
#include "ZephylSDK/core/ReturnValueKeys.h"
#include "ZephylSDK/core/records/ZephylJsonReader.h"
#include "ZephylSDK/core/cache/ZephylMediaProvider.h"

namespace QuillfenZephylSDK {

ZephylCampaignInternal::ZephylCampaignInternal(const ZephylJson& json) {
    using K = ReturnValueKeys;
    using R = ZephylJsonReader;
    // Uses IdText where the history and reward records read the same key with Text, so do not
    // assume the ids are read alike.
    id_ = R::IdText(json, K::CampaignId);
    termsAndConditions_ = R::Text(json, K::TermsAndConditions);
    campaignName_ = R::Text(json, K::CampaignName);
    campaignDescription_ = R::Text(json, K::CampaignDescription);
    start_ = R::Date(json, K::StartDate);
    end_ = R::Date(json, K::EndDate);
    redemptionMethod_ = RedemptionUtils::ParseRedemptionMethod(R::Text(json, K::RedemptionMethod));
    // May raise on a malformed reward; the constructor then fails and no campaign object exists.
    inGameRewardForRedemption_ = RedemptionUtils::ParseInGameReward(R::Get(json, K::InGameReward));
    _promoImageURL = R::Url(json, K::CampaignPromoImage);
    _promoVideoURL = R::Url(json, K::CampaignPromoVideo);
    _promoVideoLooping = R::Flag(json, K::CampaignPromoVideoLooping);
    _boxImageURL = R::Url(json, K::CampaignBoxImage);
}

void ZephylCampaignInternal::GetTexture(const std::string& cookie, OnTextureGet onGet) {
    ZephylMediaProvider::FetchTexture(_promoImageURL, nullptr, cookie, std::move(onGet));
}

void ZephylCampaignInternal::GetVideoURL(const std::string& cookie, OnVideoGet onGet) {
    ZephylMediaProvider::FetchVideo(_promoVideoURL, _promoVideoLooping, cookie, std::move(onGet));
}

void ZephylCampaignInternal::GetBoxTexture(const std::string& cookie, OnTextureGet onGet) {
    auto* provider = ZephylMediaProvider::current();
    // The default box comes from the provider, so without a provider the fallback is nullptr as
    // well; the test keeps the null pointer from being dereferenced.
    ZephylMediaProvider::FetchTexture(_boxImageURL, provider ? provider->DefaultPrizeBox() : nullptr, cookie, std::move(onGet));
}

void ZephylCampaignInternal::ClearCache() {
    if (auto* provider = ZephylMediaProvider::current()) {
        provider->DeleteTextureFromDiskCache(_promoImageURL);
        provider->DeleteTextureFromDiskCache(_boxImageURL);
        provider->DeleteVideoFromDiskCache(_promoVideoURL);
    }
}

} // namespace QuillfenZephylSDK
