/*
 * Base record for one ad creative: its ids and display time, with the texture's loading, release
 * and cache left to the subclass.
 */
#pragma once
#include "ZephylSDK/core/ZephylConnectTypes.h"
#include "ZephylSDK/core/records/ZephylRecordProperty.h"

namespace QuillfenZephylSDK {

// One creative of an ad surface.
class ZephylInGameAdAssetData {
    ZEPHYL_RECORD_PROPERTY(ZephylText, sessionId, SetSessionId)
    ZEPHYL_RECORD_PROPERTY(ZephylText, campaignId, SetCampaignId)
    ZEPHYL_RECORD_PROPERTY(float, displayDurationSeconds, SetDisplayDurationSeconds, 0.0f)
public:
    virtual ~ZephylInGameAdAssetData() = default;
    virtual void GetTexture(const std::string& cookie, OnTextureGet onGet) = 0;
    virtual void PreDownloadTexture() = 0;
    virtual void ReleaseTexture() = 0;
    virtual void ClearCache() = 0;
    // Takes a pointer, so the subclass can answer false for null or for a creative of another
    // type.
    virtual bool Matches(const ZephylInGameAdAssetData* other) const = 0;

protected:
    ZephylInGameAdAssetData() = default;
};

} // namespace QuillfenZephylSDK
