#pragma once
#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/core/records/ZephylInGameAdTextureInfoData.h"
#include "ZephylSDK/ingameads/textures/ZephylInGameAdTextureWithAssets.h"

#include <memory>
#include <optional>
#include <vector>

namespace QuillfenZephylSDK {

// One texture set: the server's texture info and, per creative index, its atlas.
class ZephylInGameAdTextures {
public:
    ZephylInGameAdTextures(std::shared_ptr<ZephylInGameAdTextureInfoData> info,
                           std::optional<std::vector<ZephylInGameAdTextureWithAssets>> texturesWithAssets)
        : TextureInfo(std::move(info)), TexturesWithAssets(std::move(texturesWithAssets)) {
        if (!TextureInfo) throw ZephylArgumentNullError("info");
    }

    std::shared_ptr<ZephylInGameAdTextureInfoData> TextureInfo;
    std::optional<std::vector<ZephylInGameAdTextureWithAssets>> TexturesWithAssets;   // entry i: creative index i
};

} // namespace QuillfenZephylSDK
