#pragma once
// The pending impression events of every user, and their file: one record a line, a key, a
// tab and a value ("uid", then per event "eid", "ses", "tid", "sid", "gon", "cid", "aiu",
// "ldc" and one "sct" start TAB end per interval). Events stay until the backend took them.
//
// Values are written as they are, except that a backslash and the control characters that
// would break a line are escaped ("\\", "\n", "\r", "\xHH"); the reader turns these back.
// The file is rewritten whole through a temporary file and a rename, so a crash leaves the
// old or the new file, never a torn one.
#include "ZephylSDK/core/records/ZephylInGameAdImpressionEvent.h"
#include "ZephylSDK/core/util/ZephylLogFlags.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace QuillfenZephylSDK {


class ZephylInGameAdImpressionEventCache {
public:
    using EventPtr = std::shared_ptr<ZephylInGameAdImpressionEvent>;
    using EventList = std::vector<EventPtr>;
    using EventListPtr = std::shared_ptr<EventList>;

    static inline ZephylInGameAdImpressionEventCacheLogFlags GlobalLogFlags = ZephylInGameAdImpressionEventCacheLogFlags::None;
    static constexpr char Separator = '\t';
    static constexpr const char* UserIdPrefix = "uid";
    static constexpr const char* EventIdPrefix = "eid";
    static constexpr const char* SessionIdPrefix = "ses";
    static constexpr const char* TextureIdPrefix = "tid";
    static constexpr const char* SurfaceIdPrefix = "sid";
    static constexpr const char* SceneObjectNamePrefix = "gon";
    static constexpr const char* CampaignIdPrefix = "cid";
    static constexpr const char* AssetImageUrlPrefix = "aiu";
    static constexpr const char* LoadCountPrefix = "ldc";
    static constexpr const char* ScreenTimePrefix = "sct";

    // Users in the order they were first met.
    std::vector<std::pair<std::string, EventListPtr>> PendingEventsByUserId;

    // Remembers the file and reads it (no file: no events, no warning).
    void Init(const std::filesystem::path& cacheFilePath);

    // The user's first event of that creative on that object (one read from the file matches
    // whatever its tracking URLs), else a new one; null when no free event id was found.
    EventPtr GetOrCreatePendingEvent(const std::string& userId, const std::string& sessionId, const std::string& textureId,
                                     const std::string& surfaceId, const std::string& sceneObjectName, const std::string& campaignId,
                                     const std::string& assetImageUrl, const std::optional<std::vector<std::string>>& impressionUrls,
                                     int64_t newEventUtcUnixTimeMilliseconds);
    EventListPtr GetOrCreatePendingEvents(const std::string& userId);
    EventListPtr FindPendingEvents(const std::string& userId) const;
    // `events` the user's own list: the user goes; else events of the same ids leave the list.
    // The file is then rewritten.
    void RemovePendingEvents(const std::string& userId, const EventListPtr& events);
    void RemovePendingEvents(const std::string& userId, const EventList& events);

    void WritePendingEventsByUserIdToDisk();
    const std::filesystem::path& cacheFilePath() const { return _cacheFilePath; }

    // "{milliseconds}_" + 32 random digits and ASCII letters, not used by any pending event.
    std::optional<std::string> CreateEventId(int64_t utcUnixTimeMilliseconds, int maxAttemptCount) const;
    static std::string CreateRandomEventId();
    bool IsEventIdReserved(const std::string& eventId) const;

    // The file's text for the events in memory, and a value's escaped and plain forms.
    std::string FormatPendingEvents(int* writtenEvents = nullptr) const;
    static std::string EscapeValue(const std::string& value);
    static std::string UnescapeValue(const std::string& value);

private:
    void LoadPendingEventsByUserIdFromDisk();

    std::filesystem::path _cacheFilePath;
    bool _initialized = false;
};

} // namespace QuillfenZephylSDK
