/*
 * Holds the data of one ad impression in plain public fields. Both constructors start it with no
 * loads and no visible intervals, so those two have to be filled in afterwards. The server API
 * reads the fields when it builds the request body for a batch of events.
 */
#pragma once
#include "ZephylSDK/core/util/DateTimeUtils.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace QuillfenZephylSDK {

// One pending impression event: which creative was shown where, how often it loaded and
// the intervals it was visible.
class ZephylInGameAdImpressionEvent {
public:
    struct ScreenTime {
        int64_t StartTimeMilliseconds = 0;   // since 1970-01-01 UTC
        int64_t EndTimeMilliseconds = 0;
        ScreenTime() = default;
        ScreenTime(int64_t start, int64_t end) : StartTimeMilliseconds(start), EndTimeMilliseconds(end) {}
        // Takes both ends as UTC and turns them into the millisecond counts that the other
        // constructor takes directly.
        ScreenTime(const engine::DateTime& startUtc, const engine::DateTime& endUtc)
            : StartTimeMilliseconds(DateTimeUtils::ParseUtcUnixTimeMilliseconds(startUtc)),
              EndTimeMilliseconds(DateTimeUtils::ParseUtcUnixTimeMilliseconds(endUtc)) {}
    };

    std::string EventId;
    // May be empty; the request body then leaves the session key out, while the other text fields
    // are written even when empty.
    std::string SessionId;
    std::string TextureId;
    std::string SurfaceId;
    std::string SceneObjectName;   // hierarchy path of the object that showed the ad
    std::string CampaignId;
    std::string AssetImageUrl;
    // Absent and an empty list are different states; the one-argument constructor leaves it
    // absent.
    std::optional<std::vector<std::string>> ImpressionUrls;   // kept in memory only
    int32_t LoadCount = 0;
    std::vector<ScreenTime> ScreenTimes;

    explicit ZephylInGameAdImpressionEvent(std::string eventId) : EventId(std::move(eventId)) {}
    ZephylInGameAdImpressionEvent(std::string eventId, std::string sessionId, std::string textureId, std::string surfaceId,
                                  std::string sceneObjectName, std::string campaignId, std::string assetImageUrl,
                                  std::optional<std::vector<std::string>> impressionUrls)
        : EventId(std::move(eventId)), SessionId(std::move(sessionId)), TextureId(std::move(textureId)),
          SurfaceId(std::move(surfaceId)), SceneObjectName(std::move(sceneObjectName)), CampaignId(std::move(campaignId)),
          AssetImageUrl(std::move(assetImageUrl)), ImpressionUrls(std::move(impressionUrls)) {}
};

} // namespace QuillfenZephylSDK
