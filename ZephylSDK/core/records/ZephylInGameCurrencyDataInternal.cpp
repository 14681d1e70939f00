/*
 * Reads a currency's name and icon link from JSON and fetches the icon texture from that link when
 * asked.
 */
#include "ZephylSDK/core/records/ZephylInGameCurrencyDataInternal.h"

#include "ZephylSDK/core/ReturnValueKeys.h"
#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/core/records/ZephylJsonReader.h"
#include "ZephylSDK/core/cache/ZephylMediaProvider.h"

namespace QuillfenZephylSDK {

ZephylInGameCurrencyDataInternal::ZephylInGameCurrencyDataInternal(const ZephylJson& json) {
    if (json.is_null()) throw ZephylArgumentNullError("json");
    using K = ReturnValueKeys;
    name_ = ZephylJsonReader::Text(json, K::CurrencyName);
    // Url turns an empty text or "null" into a null link, so GetIconTexture may hand a null link
    // to the media provider.
    _iconUrl = ZephylJsonReader::Url(json, K::CurrencyImage);
}

void ZephylInGameCurrencyDataInternal::GetIconTexture(const std::string& cookie, OnTextureGet onGet) {
    ZephylMediaProvider::FetchTexture(_iconUrl, nullptr, cookie, std::move(onGet));
}

} // namespace QuillfenZephylSDK
