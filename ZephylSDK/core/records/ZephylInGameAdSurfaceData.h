#pragma once
#include "ZephylSDK/core/records/ZephylInGameAdAssetData.h"
#include "ZephylSDK/core/records/ZephylRecordProperty.h"

#include <memory>
#include <vector>

namespace QuillfenZephylSDK {

// A rectangle in pixels of an ad texture.
struct ZephylRectInt {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ZephylRectInt&) const = default;
};

// One surface of an ad texture: its region and its creatives (`asset` is shown first).
class ZephylInGameAdSurfaceData {
    ZEPHYL_RECORD_PROPERTY(ZephylText, surfaceId, SetSurfaceId)
    ZEPHYL_RECORD_PROPERTY(ZephylRectInt, textureRegion, SetTextureRegion)
    ZEPHYL_RECORD_PROPERTY(std::vector<std::shared_ptr<ZephylInGameAdAssetData>>, assets, SetAssets)
    ZEPHYL_RECORD_PROPERTY(std::shared_ptr<ZephylInGameAdAssetData>, asset, SetAsset)
public:
    virtual ~ZephylInGameAdSurfaceData() = default;

protected:
    ZephylInGameAdSurfaceData() = default;
};

} // namespace QuillfenZephylSDK
