/*
 * Collects load and screen time impressions in the cache and sends them to the backend from a
 * routine that repeats at a fixed interval. Each round sends a user's events as a copy, and only a
 * successful answer subtracts that copy from the live events, so impressions arriving meanwhile
 * are kept and a failed send is tried again. Tracking URLs are fetched separately, on load and
 * once per session after screen time. Pausing and destruction write the pending events to disk.
 */
#include "ZephylSDK/ingameads/impressions/ZephylInGameAdImpressionEventHandler.h"

#include "ZephylSDK/core/ZephylConnectInternal.h"
#include "ZephylSDK/core/util/DateTimeUtils.h"
#include "ZephylSDK/core/util/SceneObjectUtils.h"
#include "ZephylSDK/core/web/ZephylWeb.h"
#include "ZephylSDK/core/web/ZephylWebRequest.h"
#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"

namespace QuillfenZephylSDK {

using Cache = ZephylInGameAdImpressionEventCache;

// Sets a factory hook rather than creating anything: the component is added, or an existing one
// reused, when the hook is called with an object.
void ZephylInGameAdImpressionEventHandler::Install() {
    ZephylConnectInternal::GetOrAddInGameAdImpressionEventHandler = [](engine::GameObject& object) -> IZephylInGameAdImpressionEventHandler* {
        return &SceneObjectUtils::EnsureComponent<ZephylInGameAdImpressionEventHandler>(object);
    };
}

std::filesystem::path ZephylInGameAdImpressionEventHandler::PendingEventsFilePath() {
    return engine::Paths::persistentDataPath() / PendingEventsFileName;
}

// Runs its body once; a second Init would reload the file over the events in memory.
void ZephylInGameAdImpressionEventHandler::EnsureCache() {
    if (_cache) return;
    _cache = std::make_unique<Cache>();
    _cache->Init(PendingEventsFilePath());
}

// The cache is ready from creation on, so impressions of the facade's first frame count too.
void ZephylInGameAdImpressionEventHandler::Awake() { EnsureCache(); }

void ZephylInGameAdImpressionEventHandler::Start() {
    EnsureCache();
    StartRoutine(HandleSendingEvents());
}

// Sends before the first wait, so events left over from an earlier run go out at once.
engine::Routine ZephylInGameAdImpressionEventHandler::HandleSendingEvents() {
    for (;;) {
        SendPendingEvents();
        co_await engine::WaitForSecondsRealtime{SendEventsIntervalSeconds};
    }
}

void ZephylInGameAdImpressionEventHandler::OnDestroy() {
    // Ends the sending routine before the final write.
    StopAllRoutines();
    WritePendingEventsToDisk();
}

void ZephylInGameAdImpressionEventHandler::OnApplicationPause(bool paused) {
    if (paused) WritePendingEventsToDisk();
}

void ZephylInGameAdImpressionEventHandler::WritePendingEventsToDisk() {
    if (_cache) _cache->WritePendingEventsByUserIdToDisk();
}

// Counts a load on the matching event. The cache is not written here, so the new count reaches the
// disk with the next write.
void ZephylInGameAdImpressionEventHandler::PushInGameAdLoadImpression(const std::string& userId, const std::string& sessionId,
                                                                      const std::string& textureId, const std::string& surfaceId,
                                                                      const std::string& sceneObjectName, const std::string& campaignId,
                                                                      const std::string& assetImageUrl,
                                                                      const std::optional<std::vector<std::string>>& impressionUrls) {
    if (!_cache) return;
    auto now = DateTimeUtils::ParseUtcUnixTimeMilliseconds(engine::Clock::UtcNow());
    auto e = _cache->GetOrCreatePendingEvent(userId, sessionId, textureId, surfaceId, sceneObjectName, campaignId, assetImageUrl,
                                             impressionUrls, now);
    if (!e) return;
    ++e->LoadCount;
    // Fetched on each load, without the once-per-session check that screen time goes through.
    if (e->ImpressionUrls && !e->ImpressionUrls->empty()) SendImpressionEventsOnLoadForProgrammaticAdsAsync(*e->ImpressionUrls);
}

void ZephylInGameAdImpressionEventHandler::PushInGameAdScreenTimeImpression(
    const std::string& userId, const std::string& sessionId, const std::string& textureId, const std::string& surfaceId,
    const std::string& sceneObjectName, const std::string& campaignId, const std::string& assetImageUrl,
    const std::optional<std::vector<std::string>>& impressionUrls, int64_t startMilliseconds, int64_t endMilliseconds) {
    if (!_cache) return;
    auto e = _cache->GetOrCreatePendingEvent(userId, sessionId, textureId, surfaceId, sceneObjectName, campaignId, assetImageUrl,
                                             impressionUrls, startMilliseconds);
    if (!e) return;
    e->ScreenTimes.emplace_back(startMilliseconds, endMilliseconds);
}

// Works on a copy of the user entries, since an answer that arrives during the loop may remove a
// user from the map being walked.
void ZephylInGameAdImpressionEventHandler::SendPendingEvents() {
    if (!_cache) return;
    std::vector<std::pair<std::string, Cache::EventListPtr>> users;
    for (auto& [userId, list] : _cache->PendingEventsByUserId)
        if (list && !list->empty()) users.emplace_back(userId, list);
    for (auto& [userId, list] : users) SendEventsImmediately(userId, list);
}

void ZephylInGameAdImpressionEventHandler::SendEventsImmediately(const std::string& userId, const Cache::EventListPtr& events) {
    // A second send before the answer would report the same intervals and loads twice.
    if (_usersInFlight.contains(userId)) return;   // its last send has not answered yet
    // Comes before the facade check, so tracking URLs go out even when there is no facade to send
    // the events.
    PostBackImpressions(*events);
    auto* facade = ZephylConnectInternal::baseInstance.lock();
    if (!facade) return;
    // The request and the removal after it work on a copy taken now.
    Cache::EventList sent;
    for (auto& e : *events)
        if (e) sent.push_back(std::make_shared<ZephylInGameAdImpressionEvent>(*e));
    if (sent.empty()) return;
    // Marked before the call: if the answer came while the call was still running, marking
    // afterwards would block this user for good.
    _usersInFlight.insert(userId);
    // The callback checks this reference, so an answer after the handler is destroyed does
    // nothing.
    engine::Ref<ZephylInGameAdImpressionEventHandler> self(this);
    facade->SendInGameAdImpressionEvents(std::string(userId), sent,
                                         [self, userId, sent](const ZephylText&, const ZephylImpressionEventList&,
                                                              ZephylConnectResponseCode code, const std::string& message) {
                                             if (auto* handler = self.lock()) handler->OnSendEventsCompleted(userId, sent, code, message);
                                         });
}

void ZephylInGameAdImpressionEventHandler::OnSendEventsCompleted(const std::string& userId, const Cache::EventList& sent,
                                                                 ZephylConnectResponseCode responseCode, const std::string& message) {
    // Cleared whatever the result, so that after an error the next round sends the untouched
    // events again.
    _usersInFlight.erase(userId);
    if (!_cache) return;
    if (responseCode != ZephylConnectResponseCode::IOk) {
        engine::Log::Error(message);
        return;
    }
    auto list = _cache->FindPendingEvents(userId);
    if (!list) return;
    Cache::EventList done;
    const int64_t now = DateTimeUtils::ParseUtcUnixTimeMilliseconds(engine::Clock::UtcNow());
    for (auto& s : sent) {
        for (auto& live : *list) {
            if (!live || live->EventId != s->EventId) continue;
            // New intervals are appended at the end, so those sent are the first ones: with 3 sent
            // and 5 live now, the first 3 go and 2 stay. The minimum keeps the erase within the
            // list.
            const size_t sentIntervals = std::min(s->ScreenTimes.size(), live->ScreenTimes.size());
            live->ScreenTimes.erase(live->ScreenTimes.begin(), live->ScreenTimes.begin() + std::ptrdiff_t(sentIntervals));
            // Subtracts what was reported: 2 sent of 3 now leaves 1, and the result cannot fall
            // below zero.
            live->LoadCount -= std::min(s->LoadCount, live->LoadCount);
            if (live->ScreenTimes.empty() && live->LoadCount == 0) {
                done.push_back(live);
            } else if (auto id = _cache->CreateEventId(now, 256)) {
                live->EventId = *id;   // what came in meanwhile is a new event for the backend
            }
            break;
        }
    }
    // Removal writes the file itself, so either branch saves the reduced events exactly once.
    if (done.empty()) _cache->WritePendingEventsByUserIdToDisk();
    else _cache->RemovePendingEvents(userId, done);
}

// Only events with a session and at least one interval count here. The set kept per session lets
// each URL through once, even when several events share it or a later round meets the same event
// again.
void ZephylInGameAdImpressionEventHandler::PostBackImpressions(const Cache::EventList& events) {
    std::vector<std::string> urls;
    for (auto& e : events) {
        if (!e || e->SessionId.empty() || e->ScreenTimes.empty() || !e->ImpressionUrls) continue;
        auto& posted = _postedBackImpressionUrlsBySessionId[e->SessionId];
        for (auto& url : *e->ImpressionUrls)
            if (posted.insert(url).second) urls.push_back(url);
    }
    // Fetched after the collecting loop, from a list of its own.
    for (auto& url : urls) FetchTrackingUrl(url);
}

void ZephylInGameAdImpressionEventHandler::SendImpressionEventsOnLoadForProgrammaticAdsAsync(const std::vector<std::string>& impressionUrls) {
    for (auto& url : impressionUrls) FetchTrackingUrl(url);
}

// Tracking URLs come from the backend: only http and https are fetched; answers are ignored.
void ZephylInGameAdImpressionEventHandler::FetchTrackingUrl(const std::string& url) {
    if (!engine::Platform::IsWebUrl(url)) {
        engine::Log::Warning("Tracking URL skipped: it is not an http or https URL.");
        return;
    }
    ZephylWeb::SendWebRequest(ZephylWebRequest::Get(url, 15, 32), [](ZephylWebResponse) {});
}

} // namespace QuillfenZephylSDK
