/*
 * Builds a reward record from one JSON object, with the currency as a nested record of its own.
 */
#include "ZephylSDK/core/records/ZephylInGameRewardDataInternal.h"

#include "ZephylSDK/core/ReturnValueKeys.h"
#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/core/records/ZephylInGameCurrencyDataInternal.h"
#include "ZephylSDK/core/records/ZephylJsonReader.h"

namespace QuillfenZephylSDK {

ZephylInGameRewardDataInternal::ZephylInGameRewardDataInternal(const ZephylJson& json) {
    if (json.is_null()) throw ZephylArgumentNullError("json");
    using K = ReturnValueKeys;
    using R = ZephylJsonReader;
    campaignId_ = R::Text(json, K::CampaignId);
    campaignName_ = R::Text(json, K::CampaignName);
    const ZephylJson* currency = R::Get(json, K::Currency);
    // A reward without its currency is refused as a whole, and a JSON null counts as missing. A
    // missing amount, by contrast, reads as 0.
    if (!currency) throw ZephylArgumentNullError("json");
    currency_ = std::make_shared<ZephylInGameCurrencyDataInternal>(*currency);
    currencyAmount_ = R::Int(json, K::CurrencyAmount);
}

} // namespace QuillfenZephylSDK
