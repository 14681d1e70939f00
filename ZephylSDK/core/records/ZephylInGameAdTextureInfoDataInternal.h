#pragma once
#include "ZephylSDK/core/records/ZephylInGameAdTextureInfoData.h"
#include "ZephylSDK/core/records/ZephylInGameAdType.h"
#include "ZephylSDK/core/records/ZephylJson.h"

namespace QuillfenZephylSDK {

class ZephylInGameAdTextureInfoDataInternal final : public ZephylInGameAdTextureInfoData {
public:
    // A JSON null raises ZephylArgumentNullError("json").
    ZephylInGameAdTextureInfoDataInternal(const ZephylText& sessionId, const ZephylJson& json, ZephylInGameAdType adType);

    // Every surface of the node that builds; null entries are left out, and a surface that
    // fails to build is logged as an exception and left out.
    static std::vector<std::shared_ptr<ZephylInGameAdSurfaceData>> ParseSurfaces(const ZephylText& sessionId,
                                                                                 const ZephylJson* node,
                                                                                 ZephylInGameAdType adType);
};

} // namespace QuillfenZephylSDK
