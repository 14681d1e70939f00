#pragma once
// Creates and destroys the render textures that video views play into.
#include "ZephylSDK/core/cache/TextureFormat.h"
#include "ZephylSDK/core/util/ZephylLogFlags.h"

#include <memory>
#include <string>

namespace engine { class RenderTexture; }

namespace QuillfenZephylSDK {

enum class RenderTextureReadWrite { Default, Linear, sRGB };

class ZephylRenderTextures {
public:
    static inline ZephylRenderTexturesLogFlags LogFlags = ZephylRenderTexturesLogFlags::None;

    // Clamped wrapping and bilinear filtering. The engine keeps every colour format as RGBA32.
    static std::shared_ptr<engine::RenderTexture> CreateRenderTexture(int width, int height, int depth, TextureFormat format,
                                                                      RenderTextureReadWrite readWrite);
    // Releases it (the handle becomes null); a missing one is an argument error naming "renderTexture".
    static void DestroyRenderTexture(std::shared_ptr<engine::RenderTexture>& renderTexture);

private:
    static std::string Describe(const engine::RenderTexture& renderTexture);
};

} // namespace QuillfenZephylSDK
