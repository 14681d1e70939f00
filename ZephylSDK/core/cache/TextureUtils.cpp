/*
 * Computes how much memory textures take and draws one texture into another of a different shape.
 * The size overloads narrow down to a single loop over mip levels, fed by the bits-per-pixel table
 * and the chain count. Fitting goes through a temporary render target, while three scope classes
 * change the filter modes and the active target and put them back. Null textures, materials and
 * lists are refused with an argument error where a method cannot work without them.
 */
#include "ZephylSDK/core/cache/TextureUtils.h"

#include "ZephylSDK/core/ZephylArgumentError.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/backend/RenderTargets.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace QuillfenZephylSDK {

void TextureUtils::DestroyTexture(std::shared_ptr<engine::Texture>& texture) { texture.reset(); }

std::shared_ptr<engine::Sprite> TextureUtils::CreateSprite(const std::shared_ptr<engine::Texture>& texture) {
    if (!texture) throw ZephylArgumentNullError("texture");
    return engine::Sprite::Create(texture, {0, 0, float(texture->width()), float(texture->height())}, {0.5f, 0.5f});
}

// The size is worked out at 4 bytes per pixel, not asked of the graphics driver: 100x50 without
// mipmaps gives 20000 bytes.
int64_t TextureUtils::GetTextureMemorySize(const engine::Texture& texture) {
    return GetTextureMemorySize(texture.width(), texture.height(), TextureFormat::RGBA32, texture.mipChain());
}

// The type of the last argument picks the overload: true means the full mip chain, while the
// integer 1 means one level.
int64_t TextureUtils::GetTextureMemorySize(int width, int height, TextureFormat format, bool mipChain) {
    return GetTextureMemorySize(width, height, format, mipChain ? GetMipMapChainCount(width, height) : 1);
}

int64_t TextureUtils::GetTextureMemorySize(int width, int height, TextureFormat format, int mipmapCount) {
    return GetTextureMemorySize(width, height, GetTextureBitsPerPixel(format), mipmapCount);
}

// Adds up the levels, halving both sides each time. A 4x2 texture at 32 bits with 3 levels gives
// 32 + 8 + 4 = 44 bytes. A count of 0 gives 0.
int64_t TextureUtils::GetTextureMemorySize(int width, int height, int32_t bitsPerPixel, int mipmapCount) {
    int64_t total = 0;
    int64_t w = width, h = height;
    for (int level = 0; level < mipmapCount; ++level) {
        // Multiplying before dividing by 8 keeps formats below one byte per pixel from losing
        // their bits early; the 64-bit sides keep large products from overflowing an int.
        total += h * bitsPerPixel * w / 8;
        // The shorter side reaches 1 first and must stay there, or the remaining levels would
        // count as zero bytes.
        w = std::max<int64_t>(1, w / 2);
        h = std::max<int64_t>(1, h / 2);
    }
    return total;
}

// Block formats are given as whole bits, with fractions cut off: an ASTC 6x6 block holds 128 bits
// for 36 pixels, about 3.56, and 3 is returned.
int32_t TextureUtils::GetTextureBitsPerPixel(TextureFormat f) {
    using F = TextureFormat;
    switch (f) {
        case F::ASTC_12x12: return 0;
        case F::ASTC_10x10: return 1;
        case F::PVRTC_RGB2: case F::PVRTC_RGBA2: case F::ASTC_8x8: return 2;
        case F::ASTC_6x6: return 3;
        case F::DXT1: case F::BC4: case F::DXT1Crunched: case F::PVRTC_RGB4: case F::PVRTC_RGBA4: case F::ETC_RGB4:
        case F::EAC_R: case F::EAC_R_SIGNED: case F::ETC2_RGB: case F::ETC2_RGBA1: return 4;
        case F::ASTC_5x5: return 5;
        case F::Alpha8: case F::DXT5: case F::BC6H: case F::BC7: case F::BC5: case F::DXT5Crunched: case F::EAC_RG:
        case F::EAC_RG_SIGNED: case F::ETC2_RGBA8: case F::ASTC_4x4: case F::R8: return 8;
        case F::ARGB4444: case F::RGB565: case F::R16: case F::RGBA4444: case F::RHalf: case F::RG16: return 16;
        case F::RGB24: return 24;
        case F::RGBA32: case F::ARGB32: case F::BGRA32: case F::RGHalf: case F::RFloat: case F::YUY2: case F::RGB9e5Float:
        case F::RG32: return 32;
        case F::RGB48: return 48;
        case F::RGBAHalf: case F::RGFloat: case F::RGBA64: return 64;
        case F::RGBAFloat: return 128;
        default: break;
    }
    engine::Log::Error("GetTextureBitsPerPixel does not support format: " + ToString(f) + ". Defaulting to 32.");
    return 32;
}

// Counts halvings of the longer side down to zero: 300x200 passes 300, 150, 75, 37, 18, 9, 4, 2
// and 1, so the result is 9. A size of 0x0 gives 0.
int TextureUtils::GetMipMapChainCount(int width, int height) {
    int side = std::max(width, height);
    int count = 0;
    while (side > 0) {
        side /= 2;
        ++count;
    }
    return count;
}

bool TextureUtils::IsTextureUsedByMaterial(const engine::Texture* texture, const engine::Material* material) {
    if (!texture) throw ZephylArgumentNullError("texture");
    if (!material) throw ZephylArgumentNullError("material");
    // Compares the texture object itself, so a second texture with equal pixels does not count as
    // used.
    for (const auto& [name, value] : material->values())
        if (auto* t = std::get_if<std::shared_ptr<engine::Texture>>(&value); t && t->get() == texture) return true;
    return false;
}

bool TextureUtils::IsTextureUsedByAnyMaterial(const engine::Texture* texture,
                                              const std::vector<std::shared_ptr<engine::Material>>* materials) {
    if (!texture) throw ZephylArgumentNullError("texture");
    if (!materials) throw ZephylArgumentNullError("materials");
    // Null elements are skipped, because the call for a single material would throw on them.
    for (const auto& material : *materials)
        if (material && IsTextureUsedByMaterial(texture, material.get())) return true;
    return false;
}

// For a 200x100 texture the region {50, 25, 100, 50} becomes {0.25, 0.25, 0.5, 0.5}.
std::array<float, 4> TextureUtils::ConvertToUVRegion(glm::ivec2 size, std::array<int, 4> r) {
    float w = float(size.x), h = float(size.y);
    return {float(r[0]) / w, float(r[1]) / h, float(r[2]) / w, float(r[3]) / h};
}

void TextureUtils::FillTexture(engine::Texture* texture, engine::Color32 color) {
    if (!texture) throw ZephylArgumentNullError("texture");
    texture->Fill(color);
}

// A null source is allowed and gives a plain background texture, named for example "Fitted_64x64".
std::shared_ptr<engine::Texture> TextureUtils::FitTexture(const std::shared_ptr<engine::Texture>& source, glm::ivec2 size,
                                                          engine::FilterMode filter, engine::Color32 backgroundColor) {
    if (size.x < 1 || size.y < 1) throw ZephylArgumentError("size", "size must represent a positive size.");
    auto result = std::make_shared<engine::Texture>(size.x, size.y, false);
    result->name = (source ? source->name : std::string("Fitted")) + "_" + std::to_string(size.x) + "x" + std::to_string(size.y);
    FillTexture(result.get(), backgroundColor);
    if (source) {
        float sourceAspect = float(source->width()) / float(source->height());
        float targetAspect = float(size.x) / float(size.y);
        int fittedWidth, fittedHeight, offsetX = 0, offsetY = 0;
        // A target wider than the source gets bars left and right, otherwise above and below. A
        // 200x100 source in a 100x100 target takes the second branch: width 100, height 50,
        // offsetY 25.
        if (targetAspect > sourceAspect) {
            fittedHeight = size.y;
            fittedWidth = int(std::nearbyint(double(sourceAspect * float(size.y))));
            // In the default rounding mode halves go to the even number, so an offset of 12.5
            // becomes 12.
            offsetX = int(std::nearbyint(double(float(size.x - fittedWidth) * 0.5f)));
        } else {
            fittedWidth = size.x;
            fittedHeight = int(std::nearbyint(double((1.0f / sourceAspect) * float(size.x))));
            offsetY = int(std::nearbyint(double(float(size.y - fittedHeight) * 0.5f)));
        }
        // A very flat or narrow source can round to nothing: 1000x1 into 10x10 gives a height of
        // 0.01, hence 0, and the render target needs at least one pixel.
        fittedWidth = std::max(fittedWidth, 1);
        fittedHeight = std::max(fittedHeight, 1);
        FilterModeScope sourceFilter(source, filter);
        TemporaryRenderTextureScope temporary(fittedWidth, fittedHeight, 0);
        FilterModeScope targetFilter(temporary.RenderTexture, filter);
        ActiveRenderTextureScope active(temporary.RenderTexture);
        engine::Texture::Blit(*source, *temporary.RenderTexture);
        // ReadPixels takes no source argument and works on the active target, so the temporary
        // must be active here; the offsets place the picture between the bars.
        engine::RenderTargets::ReadPixels({0, 0, float(fittedWidth), float(fittedHeight)}, *result, offsetX, offsetY);
        // State is undone in reverse order. The temporary must stop being the active target before
        // it is released, and its filter mode must be put back while the texture is still held.
        active.Dispose();
        targetFilter.Dispose();
        temporary.Dispose();
        sourceFilter.Dispose();
    }
    result->Apply();
    return result;
}

// Holds the texture weakly, so the scope does not prolong its life; for a null or already freed
// texture there is nothing to restore.
TextureUtils::FilterModeScope::FilterModeScope(std::shared_ptr<engine::Texture> texture, engine::FilterMode filterMode)
    : _texture(texture) {
    if (texture) {
        _filterMode = texture->filterMode;
        texture->filterMode = filterMode;
    }
}

void TextureUtils::FilterModeScope::Dispose() {
    // After an explicit Dispose the destructor calls this again; the flag keeps that second call
    // from overwriting a filter mode set in between.
    if (_disposed) return;
    _disposed = true;
    if (auto texture = _texture.lock()) texture->filterMode = _filterMode;
}

TextureUtils::TemporaryRenderTextureScope::TemporaryRenderTextureScope(int width, int height, int depthBuffer)
    : RenderTexture(engine::RenderTargets::GetTemporary(width, height, depthBuffer)) {}

void TextureUtils::TemporaryRenderTextureScope::Dispose() {
    if (RenderTexture) engine::RenderTargets::ReleaseTemporary(RenderTexture);
    // The empty handle marks the target as given back, so a second Dispose does not release it
    // twice.
    RenderTexture.reset();
}

// The initializer saves the previous target before the body replaces it, which lets nested scopes
// unwind to the right one.
TextureUtils::ActiveRenderTextureScope::ActiveRenderTextureScope(std::shared_ptr<engine::RenderTexture> renderTexture)
    : _renderTexture(engine::RenderTargets::active) {
    engine::RenderTargets::active = std::move(renderTexture);
}

void TextureUtils::ActiveRenderTextureScope::Dispose() {
    if (_disposed) return;
    _disposed = true;
    engine::RenderTargets::active = _renderTexture;
}

} // namespace QuillfenZephylSDK
