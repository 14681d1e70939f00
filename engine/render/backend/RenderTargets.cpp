/*
 * Hands out render textures from a shared pool and copies pixels out of the active target.
 * GetTemporary marks an entry as in use and ReleaseTemporary clears that mark; neither removes
 * entries, so the pool keeps its textures alive.
 */
#include "engine/render/backend/RenderTargets.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::shared_ptr<RenderTexture> RenderTargets::GetTemporary(int width, int height, int depthBuffer) {
    // A free entry must match width, height and depth value exactly; a larger one is not reused.
    for (auto& e : pool_)
        if (!e.inUse && e.texture->width() == width && e.texture->height() == height && e.depthBuffer == depthBuffer) {
            e.inUse = true;
            return e.texture;
        }
    auto texture = std::make_shared<RenderTexture>(width, height);
    texture->name = "TempBuffer";
    pool_.push_back({texture, depthBuffer, true});
    return texture;
}

void RenderTargets::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    for (auto& e : pool_)
        if (e.texture == texture) e.inUse = false;
}

size_t RenderTargets::temporaryInUse() {
    return size_t(std::count_if(pool_.begin(), pool_.end(), [](auto& e) { return e.inUse; }));
}

void RenderTargets::ReadPixels(Rect source, Texture& destination, int x, int y) {
    if (!active) return;
    Texture::Copy(*active, int(std::lround(source.x)), int(std::lround(source.y)), int(std::lround(source.width)),
                  int(std::lround(source.height)), destination, x, y);
}

} // namespace engine
