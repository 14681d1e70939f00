/*
 * Builds a texture record from one JSON object by reading its id and size and then handing the
 * surfaces node to ParseSurfaces, which builds the entries one by one. The ad type is passed
 * through and takes effect in the surface constructor.
 */
#include "ZephylSDK/core/records/ZephylInGameAdTextureInfoDataInternal.h"

#include "ZephylSDK/core/ReturnValueKeys.h"
#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/core/records/ZephylInGameAdSurfaceDataInternal.h"
#include "ZephylSDK/core/records/ZephylJsonReader.h"
#include "engine/core/Log.h"

namespace QuillfenZephylSDK {

ZephylInGameAdTextureInfoDataInternal::ZephylInGameAdTextureInfoDataInternal(const ZephylText& sessionId,
                                                                             const ZephylJson& json, ZephylInGameAdType adType) {
    if (json.is_null()) throw ZephylArgumentNullError("json");
    using K = ReturnValueKeys;
    using R = ZephylJsonReader;
    textureId_ = R::Text(json, K::TextureId);
    textureSize_ = {R::Int(json, K::TextureWidth), R::Int(json, K::TextureHeight)};
    // A missing surfaces key arrives as a null pointer and gives an empty list, so the texture
    // itself still builds.
    surfaces_ = ParseSurfaces(sessionId, R::Get(json, K::TextureSurfaces), adType);
}

std::vector<std::shared_ptr<ZephylInGameAdSurfaceData>> ZephylInGameAdTextureInfoDataInternal::ParseSurfaces(
    const ZephylText& sessionId, const ZephylJson* node, ZephylInGameAdType adType) {
    std::vector<std::shared_ptr<ZephylInGameAdSurfaceData>> surfaces;
    if (!node || !node->is_structured()) return surfaces;
    for (const auto& element : *node) {
        if (element.is_null()) continue;
        // Caught per entry: of three surfaces with a broken second one, the first and third are
        // kept.
        try {
            surfaces.push_back(std::make_shared<ZephylInGameAdSurfaceDataInternal>(sessionId, element, adType));
        } catch (const std::exception& e) {
            engine::Log::Exception(std::string("ZephylInGameAdTextureInfoData: ") + e.what());
        }
    }
    return surfaces;
}

} // namespace QuillfenZephylSDK
