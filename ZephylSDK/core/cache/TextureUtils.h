#pragma once
// Texture arithmetic and operations of the SDK: memory sizes (the unit of every memory
// limit), letterbox fitting, fills, material use, UV regions, and scopes that set a state and
// put it back when they end.
#include "ZephylSDK/core/cache/TextureFormat.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine { class Material; class Sprite; class RenderTexture; }

namespace QuillfenZephylSDK {

class TextureUtils {
public:
    // Drops the texture now (the handle becomes null); memory goes with its last holder.
    static void DestroyTexture(std::shared_ptr<engine::Texture>& texture);
    static std::shared_ptr<engine::Sprite> CreateSprite(const std::shared_ptr<engine::Texture>& texture);

    static int64_t GetTextureMemorySize(const engine::Texture& texture);
    static int64_t GetTextureMemorySize(int width, int height, TextureFormat format, bool mipChain);
    static int64_t GetTextureMemorySize(int width, int height, TextureFormat format, int mipmapCount);
    static int64_t GetTextureMemorySize(int width, int height, int32_t bitsPerPixel, int mipmapCount);
    static int32_t GetTextureBitsPerPixel(TextureFormat textureFormat);
    static int GetMipMapChainCount(int width, int height);

    static bool IsTextureUsedByMaterial(const engine::Texture* texture, const engine::Material* material);
    static bool IsTextureUsedByAnyMaterial(const engine::Texture* texture,
                                           const std::vector<std::shared_ptr<engine::Material>>* materials);

    // x / width, y / height, region width / width, region height / height.
    static std::array<float, 4> ConvertToUVRegion(glm::ivec2 textureSize, std::array<int, 4> textureRegion);

    // A new RGBA32 texture of `size` filled with the background, with the source drawn into
    // it letterboxed (aspect kept, centred). The caller owns it.
    static std::shared_ptr<engine::Texture> FitTexture(const std::shared_ptr<engine::Texture>& source, glm::ivec2 size,
                                                       engine::FilterMode filter, engine::Color32 backgroundColor);
    static void FillTexture(engine::Texture* texture, engine::Color32 color);

    class FilterModeScope {
    public:
        FilterModeScope(std::shared_ptr<engine::Texture> texture, engine::FilterMode filterMode);
        ~FilterModeScope() { Dispose(); }
        void Dispose();

    private:
        std::weak_ptr<engine::Texture> _texture;
        engine::FilterMode _filterMode = engine::FilterMode::Bilinear;
        bool _disposed = false;
    };

    class TemporaryRenderTextureScope {
    public:
        TemporaryRenderTextureScope(int width, int height, int depthBuffer);
        ~TemporaryRenderTextureScope() { Dispose(); }
        void Dispose();
        std::shared_ptr<engine::RenderTexture> RenderTexture;
    };

    class ActiveRenderTextureScope {
    public:
        explicit ActiveRenderTextureScope(std::shared_ptr<engine::RenderTexture> renderTexture);
        ~ActiveRenderTextureScope() { Dispose(); }
        void Dispose();

    private:
        std::shared_ptr<engine::RenderTexture> _renderTexture;
        bool _disposed = false;
    };
};

} // namespace QuillfenZephylSDK
