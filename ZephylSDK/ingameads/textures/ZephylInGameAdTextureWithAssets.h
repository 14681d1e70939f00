#pragma once
#include "ZephylSDK/core/records/ZephylInGameAdAssetData.h"
#include "engine/render/Texture.h"

#include <memory>
#include <vector>

namespace QuillfenZephylSDK {

// One atlas of a texture set: the texture (null when it was not built) and the creatives
// drawn into it.
class ZephylInGameAdTextureWithAssets {
public:
    std::shared_ptr<engine::Texture> Texture;
    std::vector<std::shared_ptr<ZephylInGameAdAssetData>> AssetsInTexture;
    // Set when the atlas is a creative's own texture (a lone full-size creative), which the
    // asset cache holds a reference of for us.
    std::shared_ptr<ZephylInGameAdAssetData> SharedAsset;

    // False for a null asset or a missing texture; else whether a drawn creative `Matches` it.
    bool IsAssetInTexture(const ZephylInGameAdAssetData* asset) const {
        if (!asset || !Texture) return false;
        for (auto& drawn : AssetsInTexture)
            if (drawn && drawn->Matches(asset)) return true;
        return false;
    }
};

} // namespace QuillfenZephylSDK
