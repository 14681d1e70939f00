#pragma once
// The pool of atlas textures of the in-game ads. A texture is made for an exact key (size,
// format, mip chain, readable); given back it waits idle for the next request with the same
// key. Idle textures go, least recently requested keys first, when the memory of all pool
// textures passes the pooled limit; the allocated limit bounds every texture the pool made
// and has not destroyed, idle or in use.
//
//   auto atlas = ZephylInGameAds::TexturePool.Get(512, 256, TextureFormat::RGBA32, false, false);
//   ...
//   ZephylInGameAds::TexturePool.Release(atlas);   // idle again, reused by the next Get
#include "ZephylSDK/core/cache/TextureFormat.h"
#include "engine/platform/Clock.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace QuillfenZephylSDK {

class AtlasTexturePool {
public:
    static constexpr int64_t MB2B = 1048576;

    // An idle texture of the key, or a new one within the limits; null (and an error line)
    // when the allocated limit would be passed even after trimming idle textures.
    std::shared_ptr<engine::Texture> Get(int width, int height, TextureFormat format, bool mipChain, bool isReadable);
    // Gives a pool-made texture back. One changed since it was made (no longer readable) is
    // destroyed instead, as no request would match it.
    void Release(const std::shared_ptr<engine::Texture>& tex);
    bool IsCreatedFromPool(const engine::Texture* tex) const;

    // Our textures always keep their pixels; the pool remembers which ones callers may still
    // read, the part of the key that a texture can lose after it was made.
    bool IsReadable(const engine::Texture* tex) const;
    // Uploads the pixels for good: the texture stops being readable.
    void MakeNoLongerReadable(const engine::Texture* tex);

    void DestroyOldTextures(int64_t allocatedMemoryLimit);
    void DestroyTexture(const std::shared_ptr<engine::Texture>& tex);

    // Lowering the allocated limit below the pooled one lowers that too; nothing else goes.
    void SetAllocatedMemoryLimit(int64_t value);
    // Above the allocated limit: ZephylArgumentError naming "value", limits unchanged.
    void SetPooledMemoryLimit(int64_t value);

    int64_t AllocatedMemoryLimit() const { return _allocatedMemoryLimit; }
    int64_t PooledMemoryLimit() const { return _pooledMemoryLimit; }
    int64_t AllocatedMemory() const { return _allocatedMemory; }
    int64_t PooledMemory() const { return _pooledMemory; }
    size_t CreatedCount() const { return _createdFromPool.size(); }

    // "{used}/{limit} MB ({percent}%) used, {pooled}/{pooled limit} MB pooled".
    std::string GetCurrentMemoryString() const { return GetCurrentMemoryString(_allocatedMemoryLimit); }
    std::string GetCurrentMemoryString(int64_t allocatedMemorylimit) const;
    static std::string B2MB(int64_t b);

private:
    using Key = std::tuple<int, int, TextureFormat, bool, bool>;   // width, height, format, mip chain, readable
    struct Pool {
        std::vector<std::shared_ptr<engine::Texture>> Stack;   // idle textures, last in first out
        std::optional<engine::DateTime> LastAccessed;           // UTC of the last Get of the key
    };
    struct Created {
        std::shared_ptr<engine::Texture> texture;
        std::shared_ptr<Pool> pool;
        TextureFormat format;
        bool readable;
    };

    std::shared_ptr<Pool> GetOrCreatePoolForTextures(int width, int height, TextureFormat format, bool mipChain, bool isReadable);

    int64_t _allocatedMemoryLimit = 268435456;   // 256 MB
    int64_t _pooledMemoryLimit = 134217728;      // 128 MB
    int64_t _allocatedMemory = 0;
    int64_t _pooledMemory = 0;
    std::map<const engine::Texture*, Created> _createdFromPool;
    std::map<Key, std::shared_ptr<Pool>> _poolsDict;
    std::vector<std::shared_ptr<Pool>> _poolsList;
};

} // namespace QuillfenZephylSDK
