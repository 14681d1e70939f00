/*
 * Builds one ad surface from its JSON object: first the id and pixel region, then the creatives.
 * For server ads these come from a list, a single creative or both; for local tests they are
 * generated at the region's size and the JSON's own creatives are ignored. When the JSON gives
 * just one of `asset` and `assets`, the other is filled from it.
 */
#include "ZephylSDK/core/records/ZephylInGameAdSurfaceDataInternal.h"

#include "ZephylSDK/core/ReturnValueKeys.h"
#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/core/records/ZephylInGameAdAssetDataInternal.h"
#include "ZephylSDK/core/records/ZephylJsonReader.h"
#include "engine/platform/Random.h"

namespace QuillfenZephylSDK {

ZephylInGameAdSurfaceDataInternal::ZephylInGameAdSurfaceDataInternal(const ZephylText& sessionId, const ZephylJson& json,
                                                                     ZephylInGameAdType adType) {
    if (json.is_null()) throw ZephylArgumentNullError("json");
    if (!json.is_object()) throw ZephylArgumentError("json", "A surface must be a JSON object.");
    using K = ReturnValueKeys;
    using R = ZephylJsonReader;
    surfaceId_ = R::Text(json, K::SurfaceId);
    textureRegion_ = {R::Int(json, K::SurfacePositionX), R::Int(json, K::SurfacePositionY), R::Int(json, K::SurfaceWidth),
                      R::Int(json, K::SurfaceHeight)};
    // Needs the region read above, because the test creatives take its width and height.
    if (adType == ZephylInGameAdType::LocalTest) {
        assets_ = CreateTestAssets(sessionId, textureRegion_.width, textureRegion_.height);
        asset_ = assets_.empty() ? nullptr : assets_.front();
        return;
    }
    if (const ZephylJson* list = R::Get(json, K::SurfaceAssets); list && list->is_structured()) {
        // Null entries are skipped, but a creative that throws ends the whole surface;
        // ParseSurfaces then logs and drops it.
        for (const auto& element : *list)
            if (!element.is_null()) assets_.push_back(std::make_shared<ZephylInGameAdAssetDataInternal>(sessionId, element));
    }
    if (const ZephylJson* one = R::Get(json, K::SurfaceAsset))
        asset_ = std::make_shared<ZephylInGameAdAssetDataInternal>(sessionId, *one);
    // With both given, neither is changed, and `asset` is an object of its own even if the list
    // describes the same creative.
    if (assets_.empty()) {
        if (asset_) assets_.push_back(asset_);
    } else if (!asset_) {
        asset_ = assets_.front();
    }
}

std::vector<std::shared_ptr<ZephylInGameAdAssetData>> ZephylInGameAdSurfaceDataInternal::CreateTestAssets(
    const ZephylText& sessionId, int width, int height) {
    using K = ReturnValueKeys;
    std::vector<std::shared_ptr<ZephylInGameAdAssetData>> assets;
    int count = engine::Random::Range(2, 5);
    for (int i = 0; i < count; ++i) {
        ZephylJson json = ZephylJson::object();
        json[K::CampaignId] = "TestCampaignId";
        json[K::DisplayDurationSeconds] = engine::Random::Range(3.0f, 10.0f);
        json[K::UseTestTexture] = "true";
        json[K::TestTextureIndex] = i;
        json[K::TestTextureWidth] = width;
        json[K::TestTextureHeight] = height;
        // With two links the creatives 0, 1, 2, 3 get links 0, 1, 0, 1; an empty setting gives a
        // JSON null and avoids a modulo by zero.
        json[K::ClickUrl] = TestClickUrls.empty() ? ZephylJson() : ZephylJson(TestClickUrls[size_t(i) % TestClickUrls.size()]);
        json[K::ImpressionUrl] = nullptr;
        json[K::ImpressionUrls] = nullptr;
        assets.push_back(std::make_shared<ZephylInGameAdAssetDataInternal>(sessionId, json));
    }
    return assets;
}

} // namespace QuillfenZephylSDK
