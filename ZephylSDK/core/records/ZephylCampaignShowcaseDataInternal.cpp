/*
 * Builds a showcase entry from JSON and passes picture requests to ZephylMediaProvider.
 */
#include "ZephylSDK/core/records/ZephylCampaignShowcaseDataInternal.h"

#include "ZephylSDK/core/ReturnValueKeys.h"
#include "ZephylSDK/core/records/ZephylJsonReader.h"
#include "ZephylSDK/core/cache/ZephylMediaProvider.h"

namespace QuillfenZephylSDK {

ZephylCampaignShowcaseDataInternal::ZephylCampaignShowcaseDataInternal(const ZephylJson& json) {
    using K = ReturnValueKeys;
    using R = ZephylJsonReader;
    id_ = R::Text(json, K::CampaignId);
    campaignName_ = R::Text(json, K::CampaignName);
    // The same key gives the campaign record its promo picture, but there it is read with Url;
    // here the text is kept as it stands.
    _campaignImageUrl = R::Text(json, K::CampaignPromoImage);
}

void ZephylCampaignShowcaseDataInternal::GetTexture(const std::string& cookie, OnTextureGet onGet) {
    ZephylMediaProvider::FetchTexture(_campaignImageUrl, nullptr, cookie, std::move(onGet));
}

} // namespace QuillfenZephylSDK
