/*
 * Hands out test ad textures from a static store keyed by size and then by index, building one on
 * the first request for a pair. Lookup and removal match stored textures by pointer, so they scan
 * the whole store. Building picks an authored info and fits its image onto a background of the
 * requested size.
 */
#include "ZephylSDK/ingameads/textures/ZephylTestInGameAds.h"

#include "ZephylSDK/core/cache/TextureUtils.h"
#include "ZephylSDK/ingameads/textures/ZephylInGameAds.h"
#include "engine/core/Log.h"

namespace QuillfenZephylSDK {

std::shared_ptr<engine::Texture> ZephylTestInGameAds::GetTestInGameAdTexture(glm::ivec2 size, int index) {
    auto& bySize = TestTexturesBySize[{size.x, size.y}];
    if (index < 0) {
        engine::Log::Warning("Index " + std::to_string(index) + " is negative. Clamping to 0.");
        index = 0;
    }
    auto& slot = bySize[index];
    // An unusable size leaves the slot null, so the next request for the same pair tries again.
    if (!slot) slot = CreateTestTexture(size, index);
    return slot;
}

bool ZephylTestInGameAds::IsTestTexture(const engine::Texture* texture) {
    for (auto& [size, byIndex] : TestTexturesBySize)
        for (auto& [index, t] : byIndex)
            if (t.get() == texture) return true;
    return false;
}

void ZephylTestInGameAds::DestroyTestTexture(const engine::Texture* texture) {
    for (auto& [size, byIndex] : TestTexturesBySize)
        std::erase_if(byIndex, [texture](auto& entry) { return entry.second.get() == texture; });
}

std::shared_ptr<engine::Texture> ZephylTestInGameAds::CreateTestTexture(glm::ivec2 size, int index) {
    if (size.x < 1 || size.y < 1 || !ZephylInGameAds::FitsTextureMemory(size.x, size.y)) return nullptr;
    auto info = GetTestAdInfo(index);
    // The info holds a plain pointer, so the empty deleter keeps this shared pointer from
    // destroying an image it does not own.
    std::shared_ptr<engine::Texture> image = info.Texture ? std::shared_ptr<engine::Texture>(info.Texture, [](engine::Texture*) {}) : nullptr;
    const engine::Color32 background{info.BackgroundColor[0], info.BackgroundColor[1], info.BackgroundColor[2], info.BackgroundColor[3]};
    auto texture = TextureUtils::FitTexture(image, size, engine::FilterMode::Bilinear, background);
    texture->name = "TestInGameAd_" + std::to_string(size.x) + "x" + std::to_string(size.y) + "_" + std::to_string(index);
    return texture;
}

ZephylConnectInternal::TestAdInfo ZephylTestInGameAds::GetTestAdInfo(int index) {
    auto* facade = ZephylConnectInternal::baseInstance.lock();
    if (!facade || facade->TestAdInfos.empty()) return {};
    const int n = int(facade->TestAdInfos.size());
    // C++ keeps the sign in %, hence the second step: with n = 3, index -1 gives -1, then 2, and
    // index 4 gives 1.
    return facade->TestAdInfos[size_t(((index % n) + n) % n)];
}

} // namespace QuillfenZephylSDK
