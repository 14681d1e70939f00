#pragma once
// Turns measured impressions into reports. It sits on the facade's object (the facade adds
// it), keeps the pending events of every user (the cache and its file
// "ZephylPendingInGameAdImpressionEvents.zdb" in the persistent folder), counts loads, adds
// screen-time intervals, fetches the creatives' tracking URLs, and every 30 seconds of real
// time sends each user's pending events to the backend.
//
// A send carries a copy of the events as they were when it started. When the backend takes
// it, exactly what was sent leaves the pending events: loads and intervals that arrived while
// the request was out stay pending (under a new event id) for the next send. A user with a
// send out is not sent again until it answers. The file is also written whenever the
// application pauses.
#include "ZephylSDK/core/IZephylInGameAdImpressionEventHandler.h"
#include "ZephylSDK/core/ZephylConnectResponseCode.h"
#include "ZephylSDK/ingameads/impressions/ZephylInGameAdImpressionEventCache.h"
#include "engine/core/Component.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace QuillfenZephylSDK {

class ZephylInGameAdImpressionEventHandler final : public engine::Behaviour, public IZephylInGameAdImpressionEventHandler {
public:
    static constexpr float SendEventsIntervalSeconds = 30;   // real time
    static constexpr const char* PendingEventsFileName = "ZephylPendingInGameAdImpressionEvents.zdb";

    // Makes the facade add this handler to its object (the production filler of its seam).
    static void Install();
    static std::filesystem::path PendingEventsFilePath();

    void PushInGameAdLoadImpression(const std::string& userId, const std::string& sessionId, const std::string& textureId,
                                    const std::string& surfaceId, const std::string& sceneObjectName, const std::string& campaignId,
                                    const std::string& assetImageUrl, const std::optional<std::vector<std::string>>& impressionUrls) override;
    void PushInGameAdScreenTimeImpression(const std::string& userId, const std::string& sessionId, const std::string& textureId,
                                          const std::string& surfaceId, const std::string& sceneObjectName,
                                          const std::string& campaignId, const std::string& assetImageUrl,
                                          const std::optional<std::vector<std::string>>& impressionUrls, int64_t startMilliseconds,
                                          int64_t endMilliseconds) override;
    void WritePendingEventsToDisk() override;

    // One sending cycle now (the routine runs one every 30 s).
    void SendPendingEvents();
    ZephylInGameAdImpressionEventCache* cache() { return _cache.get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void EnsureCache();
    void SendEventsImmediately(const std::string& userId, const ZephylInGameAdImpressionEventCache::EventListPtr& events);
    void PostBackImpressions(const ZephylInGameAdImpressionEventCache::EventList& events);
    void OnSendEventsCompleted(const std::string& userId, const ZephylInGameAdImpressionEventCache::EventList& sent,
                               ZephylConnectResponseCode responseCode, const std::string& message);
    static void SendImpressionEventsOnLoadForProgrammaticAdsAsync(const std::vector<std::string>& impressionUrls);
    static void FetchTrackingUrl(const std::string& url);
    engine::Routine HandleSendingEvents();

    std::unique_ptr<ZephylInGameAdImpressionEventCache> _cache;
    std::map<std::string, std::set<std::string>> _postedBackImpressionUrlsBySessionId;
    std::set<std::string> _usersInFlight;
};

} // namespace QuillfenZephylSDK
