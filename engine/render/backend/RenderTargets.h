#pragma once
// The render target that pixel reads come from, and a pool of temporary render textures.
//   auto rt = RenderTargets::GetTemporary(64, 32);
//   RenderTargets::active = rt;   ...   RenderTargets::ReadPixels({0, 0, 64, 32}, result, 0, 16);
//   RenderTargets::ReleaseTemporary(rt);
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

#include <memory>
#include <vector>

namespace engine {

class RenderTargets {
public:
    // The target pixel reads use; null is the screen (which has no pixels headless).
    static inline std::shared_ptr<RenderTexture> active;

    // A render texture of that size from the pool (made when none is free).
    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBuffer = 0);
    // Puts it back in the pool; one not taken from the pool is ignored.
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
    static size_t temporaryInUse();

    // Copies `source` (pixels, lower-left origin) of the active target into `destination`
    // with its lower-left corner at (x, y). Without an active target nothing is read.
    static void ReadPixels(Rect source, Texture& destination, int x, int y);

private:
    struct Entry {
        std::shared_ptr<RenderTexture> texture;
        int depthBuffer;
        bool inUse;
    };
    static inline std::vector<Entry> pool_;
};

} // namespace engine
