/*
 * Builds one ad creative from JSON and manages its texture, in one of two modes chosen by the
 * constructor. A test creative gets a made-up name and takes its texture from the provider by size
 * and index; any other creative is loaded by its image URL. One field holds either the name or the
 * URL, so GetTexture, PreDownloadTexture and ClearCache check the mode first.
 */
#include "ZephylSDK/core/records/ZephylInGameAdAssetDataInternal.h"

#include "ZephylSDK/core/ReturnValueKeys.h"
#include "ZephylSDK/core/ReturnValues.h"
#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/core/records/ZephylJsonReader.h"
#include "ZephylSDK/core/cache/ZephylMediaProvider.h"

namespace QuillfenZephylSDK {

ZephylInGameAdAssetDataInternal::ZephylInGameAdAssetDataInternal(ZephylText sessionId, const ZephylJson& json) {
    // Comes before the object check because a null is not an object either and would raise the
    // other error.
    if (json.is_null()) throw ZephylArgumentNullError("json");
    if (!json.is_object()) throw ZephylArgumentError("json", "A creative must be a JSON object.");
    using K = ReturnValueKeys;
    using R = ZephylJsonReader;
    sessionId_ = std::move(sessionId);
    campaignId_ = R::Text(json, K::CampaignId);
    displayDurationSeconds_ = R::Float(json, K::DisplayDurationSeconds);
    _useTestTexture = R::Flag(json, K::UseTestTexture);
    if (_useTestTexture) {
        _testTextureIndex = R::Int(json, K::TestTextureIndex);
        _testTextureSize = {R::Int(json, K::TestTextureWidth), R::Int(json, K::TestTextureHeight)};
        // A width of 300, a height of 250 and index 2 give TestTexture_300x250_2, so Matches() can
        // tell test creatives apart by size and index.
        _imageUrl = "TestTexture_" + std::to_string(_testTextureSize.width) + "x" + std::to_string(_testTextureSize.height) +
                    "_" + std::to_string(_testTextureIndex);
    } else {
        _imageUrl = R::Url(json, K::AssetImage);
    }
    _clickUrl = R::Url(json, K::ClickUrl);
    if (const ZephylJson* urls = R::Get(json, K::ImpressionUrls); urls && urls->is_structured()) {
        for (const auto& element : *urls) {   // array elements, or an object's values
            ZephylText url = ReturnValues::ParseNullable(R::NodeText(&element));
            if (url) _impressionUrls.push_back(std::move(*url));
        }
    }
    // The single URL is read when the list gave nothing: no list, an empty one, or elements that
    // were all dropped. One usable entry in the list is enough for it to be ignored.
    if (_impressionUrls.empty()) {
        ZephylText url = R::Url(json, K::ImpressionUrl);
        if (url) _impressionUrls.push_back(std::move(*url));
    }
}

void ZephylInGameAdAssetDataInternal::GetTexture(const std::string& cookie, OnTextureGet onGet) {
    if (_useTestTexture) {
        auto* provider = ZephylMediaProvider::current();
        engine::Texture* texture =
            provider ? provider->GetTestTexture(_testTextureSize.width, _testTextureSize.height, _testTextureIndex) : nullptr;
        // Runs the callback before GetTexture returns, with a null texture when there is no
        // provider.
        if (onGet) onGet(cookie, texture);
        return;
    }
    ZephylMediaProvider::FetchTexture(_imageUrl, nullptr, cookie, std::move(onGet));
}

void ZephylInGameAdAssetDataInternal::PreDownloadTexture() {
    if (_useTestTexture || IsNullOrEmpty(_imageUrl)) return;
    if (auto* provider = ZephylMediaProvider::current()) provider->PreDownloadTexture(*_imageUrl);
}

void ZephylInGameAdAssetDataInternal::ReleaseTexture() {
    // Without a provider or a URL this does nothing; testing _imageUrl guards the dereference.
    if (auto* provider = ZephylMediaProvider::current(); provider && _imageUrl) provider->ReleaseTexture(*_imageUrl, false);
}

void ZephylInGameAdAssetDataInternal::ClearCache() {
    if (_useTestTexture) return;
    if (auto* provider = ZephylMediaProvider::current()) provider->DeleteTextureFromDiskCache(_imageUrl);
}

bool ZephylInGameAdAssetDataInternal::Matches(const ZephylInGameAdAssetData* other) const {
    // The cast gives null both for a null argument and for another subclass, so either counts as
    // no match. Session, duration and click URL are not compared.
    auto* o = dynamic_cast<const ZephylInGameAdAssetDataInternal*>(other);
    if (!o) return false;
    return campaignId_ == o->campaignId_ && _imageUrl == o->_imageUrl;
}

} // namespace QuillfenZephylSDK
