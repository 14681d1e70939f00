#pragma once
// The in-game ads service: turns a server texture info into a texture set, one atlas per
// creative index in which every surface's region shows that surface's creative of the index;
// keeps the registry of sets (by texture id), the atlas texture pool, and the impression
// user id and cameras that impression tracking reads.
//
//   ZephylInGameAds::CreateInGameAdTexturesAsync(info, [](auto set) { ... }, 4, ZephylInGameAdTextureFlags::None);
//   auto set = ZephylInGameAds::GetExistingInGameAdTextures("TestLandscape");
//   ZephylInGameAds::DestroyInGameAdTextures(set);
#include "ZephylSDK/core/records/ZephylInGameAdTextureInfoData.h"
#include "ZephylSDK/core/util/ZephylLogFlags.h"
#include "ZephylSDK/ingameads/textures/AtlasTexturePool.h"
#include "ZephylSDK/ingameads/textures/ZephylInGameAdTextures.h"
#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine { class Camera; class RenderTexture; }

namespace QuillfenZephylSDK {

enum class ZephylInGameAdTextureFlags : uint32_t { None = 0, UsePowerOfTwoTexture = 1, GenerateMipmaps = 2, Everything = 3 };
constexpr ZephylInGameAdTextureFlags operator|(ZephylInGameAdTextureFlags a, ZephylInGameAdTextureFlags b) {
    return ZephylInGameAdTextureFlags(uint32_t(a) | uint32_t(b));
}
constexpr bool HasFlag(ZephylInGameAdTextureFlags mask, ZephylInGameAdTextureFlags bit) { return (uint32_t(mask) & uint32_t(bit)) != 0; }

class ZephylInGameAds {
public:
    using TexturesPtr = std::shared_ptr<ZephylInGameAdTextures>;
    using OnInGameAdTexturesCreated = std::function<void(const TexturesPtr& inGameAdTextures)>;
    using OnInGameAdTextureCreated = std::function<void(const std::shared_ptr<ZephylInGameAdTextureInfoData>& textureInfo,
                                                        const std::shared_ptr<engine::Texture>& texture)>;

    static inline ZephylInGameAdsLogFlags LogFlags = ZephylInGameAdsLogFlags::None;
    static inline bool LogDebug = false;
    static inline std::vector<TexturesPtr> InternalInGameAdTextures;   // registry, in creation order
    static inline AtlasTexturePool TexturePool;

    // Builds and registers a set; the result comes through onCreated (at once when nothing
    // has to be waited for). A null info or a maxTextureCount outside 1..4 raises.
    static void CreateInGameAdTexturesAsync(const std::shared_ptr<ZephylInGameAdTextureInfoData>& inGameAdTextureInfo,
                                            OnInGameAdTexturesCreated onCreated, int maxTextureCount, ZephylInGameAdTextureFlags flags);
    // Builds the atlas of creative index 0 only; nothing is registered.
    static void CreateInGameAdTextureAsync(const std::shared_ptr<ZephylInGameAdTextureInfoData>& inGameAdTextureInfo,
                                           OnInGameAdTextureCreated onCreated, ZephylInGameAdTextureFlags flags);
    // Gives back every atlas of the set and takes the set out of the registry.
    static void DestroyInGameAdTextures(const TexturesPtr& inGameAdTextures);
    static void DestroyInGameAdTexture(const std::shared_ptr<engine::Texture>& texture) { DestroyInGameAdTexture(texture, nullptr, 0, nullptr); }
    // `sharedAsset`: the creative whose own texture the atlas is (one asset-cache reference
    // is then given back), or null.
    static void DestroyInGameAdTexture(const std::shared_ptr<engine::Texture>& texture, const ZephylInGameAdTextureInfoData* textureInfo,
                                       int surfaceAssetIndex, const std::shared_ptr<ZephylInGameAdAssetData>& sharedAsset);
    // The newest registered set of that texture id (exact comparison); null for none.
    static TexturesPtr GetExistingInGameAdTextures(const ZephylText& textureId);

    static void SetImpressionUserId(const ZephylText& impressionUserId);
    static void SetImpressionCamera(engine::Camera* impressionCamera);
    static void SetImpressionCameras(const std::vector<engine::Camera*>* impressionCameras);
    static const ZephylText& ImpressionUserId() { return InternalImpressionUserId; }
    // Null when no camera is set; entries may have gone since.
    static const std::optional<std::vector<engine::Ref<engine::Camera>>>& ImpressionCameras() { return InternalImpressionCameras; }

    static int64_t TextureMemoryLimit() { return TexturePool.AllocatedMemoryLimit(); }
    static void SetTextureMemoryLimit(int64_t value) { TexturePool.SetAllocatedMemoryLimit(value); }
    static int64_t TexturePoolMemoryLimit() { return TexturePool.PooledMemoryLimit(); }
    static void SetTexturePoolMemoryLimit(int64_t value) { TexturePool.SetPooledMemoryLimit(value); }
    static int64_t AllocatedTextureMemory() { return TexturePool.AllocatedMemory(); }

    // Internal steps, public for the loader and tests.
    using OnAtlasesBuilt = std::function<void(std::optional<std::vector<ZephylInGameAdTextureWithAssets>>)>;
    static void CreateTexturesWithAssets(const std::shared_ptr<ZephylInGameAdTextureInfoData>& info, int maxTextureCount,
                                         ZephylInGameAdTextureFlags flags, OnAtlasesBuilt onBuilt);
    static void SetupSurfacesAsync(const std::shared_ptr<ZephylInGameAdTextureInfoData>& info, int width, int height, int index,
                                   bool mips, std::function<void(ZephylInGameAdTextureWithAssets)> onDone);
    static int MakePowerOfTwo(int side);
    // Draws `texture` stretched over the surface's region (y from the bottom edge); false,
    // with a warning, when the region leaves the render texture.
    static bool DrawTextureIntoSurface(const ZephylInGameAdSurfaceData& surface, const engine::Texture& texture,
                                       engine::Texture& renderTexture);
    // The texture of a creative: generated for a test creative, else the record's own.
    static void GetTextureAssetAsync(const std::shared_ptr<ZephylInGameAdAssetData>& asset,
                                     std::function<void(std::shared_ptr<engine::Texture>)> onGet);
    // Whether a texture of that size can fit the pool's hard limit at all (an error line if not).
    static bool FitsTextureMemory(int width, int height);
    // Gives back the reference GetTextureAssetAsync took.
    static void ReleaseTextureAsset(ZephylInGameAdAssetData& asset);
    static std::string TextureText(const engine::Texture* texture);

private:
    static inline ZephylText InternalImpressionUserId;
    static inline std::optional<std::vector<engine::Ref<engine::Camera>>> InternalImpressionCameras;
    static void LogCamerasSet();
};

} // namespace QuillfenZephylSDK
