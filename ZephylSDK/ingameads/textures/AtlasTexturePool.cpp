/*
 * Lends out textures and keeps two byte counts: everything made and not yet destroyed, and the
 * idle part of it. Get reuses an idle texture if it can, and otherwise trims idle ones, checks the
 * allocated limit and makes a new one. Release puts a texture back on its stack, or destroys it
 * when its key has changed. The record in _createdFromPool holds a strong reference, so a texture
 * dropped by its user without Release stays alive and counted.
 */
#include "ZephylSDK/ingameads/textures/AtlasTexturePool.h"

#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/core/cache/TextureUtils.h"
#include "ZephylSDK/core/cache/ZephylTextureCache.h"
#include "ZephylSDK/ingameads/textures/ZephylInGameAds.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace QuillfenZephylSDK {

namespace {
std::string Flag(bool b) { return b ? "True" : "False"; }
}

std::shared_ptr<AtlasTexturePool::Pool> AtlasTexturePool::GetOrCreatePoolForTextures(int width, int height, TextureFormat format,
                                                                                    bool mipChain, bool isReadable) {
    Key key{width, height, format, mipChain, isReadable};
    if (auto it = _poolsDict.find(key); it != _poolsDict.end()) return it->second;
    // One Pool goes into both containers: the map finds it by key, and the list is sorted by age
    // for trimming.
    auto pool = std::make_shared<Pool>();
    _poolsDict.emplace(key, pool);
    _poolsList.push_back(pool);
    return pool;
}

std::shared_ptr<engine::Texture> AtlasTexturePool::Get(int width, int height, TextureFormat format, bool mipChain, bool isReadable) {
    auto pool = GetOrCreatePoolForTextures(width, height, format, mipChain, isReadable);
    // Stamped on every request, even one that fails below, because trimming follows this order.
    pool->LastAccessed = engine::Clock::UtcNow();
    const int64_t size = TextureUtils::GetTextureMemorySize(width, height, format, mipChain);
    if (!pool->Stack.empty()) {
        auto tex = pool->Stack.back();
        pool->Stack.pop_back();
        // _allocatedMemory stays as it is: the texture was counted when it was made and now just
        // moves from idle to in use.
        _pooledMemory -= size;
        if (ZephylInGameAds::LogDebug)
            engine::Log::Info("Using pooled texture (" + std::to_string(width) + "x" + std::to_string(height) +
                              ", isReadable:" + Flag(isReadable) + ")");
        return tex;
    }
    // Makes room for the new texture in advance: with a pooled limit of 128 MB and 16 MB wanted,
    // trimming starts above 112 MB. Having too few idle textures to reach that is no failure; the
    // allocated limit below is what refuses.
    if (_allocatedMemory > _pooledMemoryLimit - size) DestroyOldTextures(_pooledMemoryLimit - size);
    if (_allocatedMemory > _allocatedMemoryLimit - size) {
        engine::Log::Error("Failed to allocate " + std::to_string(width) + "x" + std::to_string(height) + " texture. Texture size " +
                           B2MB(size) + " MB exceeds maximum memory limit. " + GetCurrentMemoryString() + ".");
        return nullptr;
    }
    auto tex = std::make_shared<engine::Texture>(width, height, mipChain);
    _allocatedMemory += size;
    if (ZephylInGameAds::LogDebug)
        engine::Log::Info("Created new texture (" + std::to_string(width) + "x" + std::to_string(height) + ", isReadable:" +
                          Flag(isReadable) + ") " + GetCurrentMemoryString());
    if (!isReadable) tex->Apply();   // uploaded at once; callers then only copy into it
    _createdFromPool[tex.get()] = Created{tex, pool, format, isReadable};
    return tex;
}

void AtlasTexturePool::Release(const std::shared_ptr<engine::Texture>& tex) {
    if (!tex) return;
    auto it = _createdFromPool.find(tex.get());
    // Textures that this pool did not make, or has already destroyed, are ignored.
    if (it == _createdFromPool.end()) return;
    const Created& created = it->second;
    // The key is rebuilt from the texture's present state. If it leads to a different pool than
    // the one recorded at creation, the texture has changed.
    auto pool = GetOrCreatePoolForTextures(tex->width(), tex->height(), created.format, tex->mipChain(), created.readable);
    if (pool != created.pool) {
        std::string name = tex->name;
        DestroyTexture(tex);
        if (ZephylInGameAds::LogDebug)
            engine::Log::Info("Destroyed '" + name + "' as it was modified and would likely not get reused. " + GetCurrentMemoryString());
    } else if (std::find(pool->Stack.begin(), pool->Stack.end(), tex) == pool->Stack.end()) {
        // Pushing a texture that is already idle would count its memory twice and could hand it to
        // two callers.
        pool->Stack.push_back(tex);
        _pooledMemory += TextureUtils::GetTextureMemorySize(*tex);
    }
    // The texture just given back can itself be trimmed here.
    if (_allocatedMemory > _pooledMemoryLimit) DestroyOldTextures(_pooledMemoryLimit);
}

bool AtlasTexturePool::IsCreatedFromPool(const engine::Texture* tex) const { return tex && _createdFromPool.contains(tex); }

bool AtlasTexturePool::IsReadable(const engine::Texture* tex) const {
    auto it = _createdFromPool.find(tex);
    // A texture unknown to the pool counts as readable.
    return it == _createdFromPool.end() || it->second.readable;
}

void AtlasTexturePool::MakeNoLongerReadable(const engine::Texture* tex) {
    auto it = _createdFromPool.find(tex);
    if (it == _createdFromPool.end()) return;
    it->second.texture->Apply();
    // The recorded pool stays the original one, and this mismatch is what Release detects later.
    it->second.readable = false;
}

void AtlasTexturePool::DestroyOldTextures(int64_t allocatedMemoryLimit) {
    // A pool created by Release alone has no access time, and an empty optional sorts before every
    // time.
    std::stable_sort(_poolsList.begin(), _poolsList.end(), [](const auto& a, const auto& b) { return a->LastAccessed < b->LastAccessed; });
    for (auto& pool : _poolsList) {
        while (!pool->Stack.empty()) {
            auto tex = pool->Stack.back();
            pool->Stack.pop_back();
            // DestroyTexture lowers only _allocatedMemory, so the idle count is lowered here.
            _pooledMemory -= TextureUtils::GetTextureMemorySize(*tex);
            std::string name = tex->name;
            DestroyTexture(tex);
            if (ZephylInGameAds::LogDebug)
                engine::Log::Info("Destroyed pooled texture '" + name + "' as memory limit was exceeded. " + GetCurrentMemoryString());
            // Tested after each destruction, so a call removes at least one idle texture if there
            // is one. The callers in this class therefore compare with the limit first.
            if (_allocatedMemory <= allocatedMemoryLimit) return;
        }
    }
}

void AtlasTexturePool::DestroyTexture(const std::shared_ptr<engine::Texture>& tex) {
    if (!tex) return;
    auto it = _createdFromPool.find(tex.get());
    if (it == _createdFromPool.end()) return;
    _allocatedMemory -= TextureUtils::GetTextureMemorySize(*tex);
    _createdFromPool.erase(it);   // the pool's reference goes; a holder that kept one keeps its copy
}

void AtlasTexturePool::SetAllocatedMemoryLimit(int64_t value) {
    _allocatedMemoryLimit = value;
    // The new allocated limit is already stored, so the pooled limit may be set equal to it
    // without an error.
    if (value < _pooledMemoryLimit) SetPooledMemoryLimit(value);
}

void AtlasTexturePool::SetPooledMemoryLimit(int64_t value) {
    if (value > _allocatedMemoryLimit) throw ZephylArgumentError("value", "PooledMemoryLimit must be less than AllocatedMemoryLimit");
    _pooledMemoryLimit = value;
    if (_allocatedMemory > value) DestroyOldTextures(value);
}

std::string AtlasTexturePool::GetCurrentMemoryString(int64_t allocatedMemorylimit) const {
    // A limit of 0 reports 0 percent instead of dividing by zero; 64 MB of 256 MB gives 25.
    float share = allocatedMemorylimit != 0 ? float(_allocatedMemory) / float(allocatedMemorylimit) * 100.0f : 0.0f;
    // For example, 12.5 becomes 12 and 13.5 becomes 14.
    long percent = std::lrint(double(share));   // the default rounding mode rounds half to even
    return B2MB(_allocatedMemory) + "/" + B2MB(allocatedMemorylimit) + " MB (" + std::to_string(percent) + "%) used, " +
           B2MB(_pooledMemory) + "/" + B2MB(_pooledMemoryLimit) + " MB pooled";
}

std::string AtlasTexturePool::B2MB(int64_t b) { return ZephylTextureCache::B2MB(b); }

} // namespace QuillfenZephylSDK
