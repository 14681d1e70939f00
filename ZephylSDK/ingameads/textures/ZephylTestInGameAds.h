#pragma once
// The test creatives of the local test backend: the facade's authored test images, each
// letterboxed to the requested size on its authored background colour, one per size and
// index, made again when dropped.
#include "ZephylSDK/core/ZephylConnectInternal.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <map>
#include <memory>
#include <utility>

namespace QuillfenZephylSDK {

class ZephylTestInGameAds {
public:
    // A negative index is clamped to 0 with a warning.
    static std::shared_ptr<engine::Texture> GetTestInGameAdTexture(glm::ivec2 size, int index);
    static bool IsTestTexture(const engine::Texture* texture);
    // Drops the stored creative; whoever still shows it keeps its copy.
    static void DestroyTestTexture(const engine::Texture* texture);

    static std::shared_ptr<engine::Texture> CreateTestTexture(glm::ivec2 size, int index);
    // Entry index modulo the facade's test infos; an empty info without a facade or infos.
    static ZephylConnectInternal::TestAdInfo GetTestAdInfo(int index);

    static inline std::map<std::pair<int, int>, std::map<int, std::shared_ptr<engine::Texture>>> TestTexturesBySize;
};

} // namespace QuillfenZephylSDK
