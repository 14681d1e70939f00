/*
 * Makes render textures of a requested size and lets go of a caller's handle to them, with
 * optional logging of both. No list is kept here, so a texture's life depends on its shared owners
 * alone.
 */
#include "ZephylSDK/core/cache/ZephylRenderTextures.h"

#include "ZephylSDK/core/util/LogUtils.h"
#include "ZephylSDK/core/ZephylArgumentError.h"
#include "engine/render/Texture.h"

namespace QuillfenZephylSDK {

std::string ZephylRenderTextures::Describe(const engine::RenderTexture& rt) {
    return "RenderTexture " + std::to_string(rt.width()) + "x" + std::to_string(rt.height());
}

// Only width and height have an effect; depth, format and read-write mode are accepted and
// ignored.
std::shared_ptr<engine::RenderTexture> ZephylRenderTextures::CreateRenderTexture(int width, int height, int /*depth*/,
                                                                                 TextureFormat /*format*/,
                                                                                 RenderTextureReadWrite /*readWrite*/) {
    auto rt = std::make_shared<engine::RenderTexture>(width, height);
    rt->filterMode = engine::FilterMode::Bilinear;
    LogUtils::ConditionalLog(LogFlags, ZephylRenderTexturesLogFlags::Create, "#00FF00", "ZephylRenderTextures",
                             "Created " + Describe(*rt) + ".");
    return rt;
}

void ZephylRenderTextures::DestroyRenderTexture(std::shared_ptr<engine::RenderTexture>& renderTexture) {
    if (!renderTexture) throw ZephylArgumentNullError("renderTexture");
    // Logged before the reset because Describe reads the size from the live texture.
    LogUtils::ConditionalLog(LogFlags, ZephylRenderTexturesLogFlags::Destroy, "#FF0000", "ZephylRenderTextures",
                             "Destroying " + Describe(*renderTexture) + ".");
    // Drops this handle only; the texture lives on while another shared_ptr holds it.
    renderTexture.reset();
}

} // namespace QuillfenZephylSDK
