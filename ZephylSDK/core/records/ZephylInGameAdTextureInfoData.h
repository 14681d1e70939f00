/*
 * Defines the base record of an in-game ad texture, which is read through virtual getters while a
 * derived class fills the fields from JSON.
 */
#pragma once
#include "ZephylSDK/core/records/ZephylInGameAdSurfaceData.h"
#include "ZephylSDK/core/records/ZephylRecordProperty.h"

#include <memory>
#include <vector>

namespace QuillfenZephylSDK {

struct ZephylSizeInt {
    int width = 0, height = 0;
    bool operator==(const ZephylSizeInt&) const = default;
};

// One in-game ad texture: its id, size and surfaces.
class ZephylInGameAdTextureInfoData {
    ZEPHYL_RECORD_PROPERTY(ZephylText, textureId, SetTextureId)
    ZEPHYL_RECORD_PROPERTY(ZephylSizeInt, textureSize, SetTextureSize)
    ZEPHYL_RECORD_PROPERTY(std::vector<std::shared_ptr<ZephylInGameAdSurfaceData>>, surfaces, SetSurfaces)
public:
    virtual ~ZephylInGameAdTextureInfoData() = default;

protected:
    // Protected, so a texture record comes into being only through a derived class.
    ZephylInGameAdTextureInfoData() = default;
};

} // namespace QuillfenZephylSDK
