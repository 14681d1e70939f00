/*
 * Keeps QR-code texts as files through the static disk functions of ZephylAssetCache, at a path
 * built from user and reward. Missing arguments are thrown to the caller, while disk errors are
 * logged and become null or false.
 */
#include "ZephylSDK/core/cache/ZephylQrCodeCache.h"

#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/core/cache/ZephylAssetCache.h"
#include "engine/core/Log.h"

namespace QuillfenZephylSDK {

ZephylText ZephylQrCodeCache::GetQrCode(const ZephylText& userId, const IZephylReward* reward) {
    // The argument checks stand outside the try, so the handler below cannot turn them into a
    // plain null. An empty user ID passes.
    if (!userId) throw ZephylArgumentNullError("userId");
    if (!reward) throw ZephylArgumentNullError("reward");
    try {
        ZephylText path = ZephylAssetCache::GetQRCodeCacheFilePath(userId, reward);
        // Makes a code that was never saved a quiet null instead of a logged read error.
        if (!ZephylAssetCache::FileExistsInCache(path)) return std::nullopt;
        return ZephylAssetCache::ReadTextFromCache(path);
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what());
        return std::nullopt;
    }
}

bool ZephylQrCodeCache::SaveQrCode(const ZephylText& userId, const IZephylReward* reward, const ZephylText& qrCode) {
    if (!userId) throw ZephylArgumentNullError("userId");
    if (!reward) throw ZephylArgumentNullError("reward");
    if (!qrCode) throw ZephylArgumentNullError("qrCode");
    try {
        ZephylAssetCache::WriteTextToCache(ZephylAssetCache::GetQRCodeCacheFilePath(userId, reward), *qrCode);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what());
        return false;
    }
}

} // namespace QuillfenZephylSDK
