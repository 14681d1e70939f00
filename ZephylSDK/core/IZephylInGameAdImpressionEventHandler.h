#pragma once
// What the facade hands to the in-game-ad impression handler, the component on the facade's
// own object that keeps the pending impression events and reports them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace QuillfenZephylSDK {

class IZephylInGameAdImpressionEventHandler {
public:
    virtual ~IZephylInGameAdImpressionEventHandler() = default;
    virtual void PushInGameAdLoadImpression(const std::string& userId, const std::string& sessionId, const std::string& textureId,
                                            const std::string& surfaceId, const std::string& sceneObjectName,
                                            const std::string& campaignId, const std::string& assetImageUrl,
                                            const std::optional<std::vector<std::string>>& impressionUrls) = 0;
    // The interval is in milliseconds since 1970-01-01 UTC.
    virtual void PushInGameAdScreenTimeImpression(const std::string& userId, const std::string& sessionId,
                                                  const std::string& textureId, const std::string& surfaceId,
                                                  const std::string& sceneObjectName, const std::string& campaignId,
                                                  const std::string& assetImageUrl,
                                                  const std::optional<std::vector<std::string>>& impressionUrls,
                                                  int64_t startMilliseconds, int64_t endMilliseconds) = 0;
    // Writes the pending events to their file now, when the handler has its event cache.
    virtual void WritePendingEventsToDisk() = 0;
};

} // namespace QuillfenZephylSDK
