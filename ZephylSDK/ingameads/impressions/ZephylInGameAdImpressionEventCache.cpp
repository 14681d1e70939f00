/*
 * Keeps impression events in memory, grouped by user, and mirrors them in a text file so that they
 * survive a restart. Init has to come first: it sets the path, replaces the map with what the file
 * holds and enables writing. Pushing an impression finds or creates an event in the user's list
 * and changes memory only; the file is written on removal or on an explicit call. Lists and events
 * are shared pointers, so a caller sees, and can change, the live objects.
 */
#include "ZephylSDK/ingameads/impressions/ZephylInGameAdImpressionEventCache.h"

#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/core/util/LogUtils.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Random.h"

#include <charconv>
#include <stdexcept>

namespace QuillfenZephylSDK {

namespace {

constexpr const char* Tag = "ZephylInGameAdImpressionEventCache";
using Flags = ZephylInGameAdImpressionEventCacheLogFlags;

// Accepts a number only when it fills the whole text: "12x" and an out-of-range value both fail.
// The leading plus is dropped because from_chars does not take one. On failure out may already
// have been overwritten, so use it only after true.
template <class T> bool ParseInteger(std::string_view text, T& out) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool StartsWith(std::string_view line, const char* prefix) { return line.starts_with(prefix); }

void AppendLine(std::string& out, const char* key, const std::string& value) {
    out += key;
    out += ZephylInGameAdImpressionEventCache::Separator;
    // Escaping keeps the value on one line, which the reader relies on to split records.
    out += ZephylInGameAdImpressionEventCache::EscapeValue(value);
    out += '\n';
}

} // namespace

// A tab passes unescaped, since the reader cuts the key off at the first tab and leaves later ones
// in the value.
std::string ZephylInGameAdImpressionEventCache::EscapeValue(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    static const char* hex = "0123456789ABCDEF";
    // Taken as unsigned so that bytes from 0x80 up, as in UTF-8 text, do not compare as negative
    // and fall into the control character case.
    for (unsigned char c : value) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if ((c < 0x20 && c != '\t') || c == 0x7F) {
            out += "\\x";
            // High half first, then low: byte 0x1B gives 1 and B, written as \x1B.
            out += hex[c >> 4];
            out += hex[c & 15];
        } else out += char(c);
    }
    return out;
}

// Reads left to right and consumes each escape whole, so an escaped backslash followed by the
// letter n comes back as a backslash and an n, not as a line break.
std::string ZephylInGameAdImpressionEventCache::UnescapeValue(const std::string& value) {
    if (value.find('\\') == std::string::npos) return value;
    auto hexValue = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        // A backslash at the very end has nothing to pair with and is kept.
        if (c != '\\' || i + 1 >= value.size()) {
            out += c;
            continue;
        }
        char n = value[i + 1];
        if (n == '\\') { out += '\\'; ++i; }
        else if (n == 'n') { out += '\n'; ++i; }
        else if (n == 'r') { out += '\r'; ++i; }
        else if (n == 'x' && i + 3 < value.size() && hexValue(value[i + 2]) >= 0 && hexValue(value[i + 3]) >= 0) {
            out += char(hexValue(value[i + 2]) * 16 + hexValue(value[i + 3]));
            // Skips the x and both digits; the loop's own step then passes the backslash.
            i += 3;
        } else out += c;   // not one of ours: kept as it stands
    }
    return out;
}

// Events already in memory are dropped by the load, so call this before the first push.
void ZephylInGameAdImpressionEventCache::Init(const std::filesystem::path& cacheFilePath) {
    _cacheFilePath = cacheFilePath;
    _initialized = true;
    LoadPendingEventsByUserIdFromDisk();
}

ZephylInGameAdImpressionEventCache::EventListPtr ZephylInGameAdImpressionEventCache::FindPendingEvents(const std::string& userId) const {
    for (auto& [user, list] : PendingEventsByUserId)
        if (user == userId) return list;
    return nullptr;
}

// A user entry made here may stay empty; formatting skips such entries.
ZephylInGameAdImpressionEventCache::EventListPtr ZephylInGameAdImpressionEventCache::GetOrCreatePendingEvents(const std::string& userId) {
    if (auto list = FindPendingEvents(userId)) return list;
    auto list = std::make_shared<EventList>();
    PendingEventsByUserId.emplace_back(userId, list);
    return list;
}

// Returns the live event, so the caller adds its load or interval directly to it. The time goes
// only into the id of a newly created event and plays no part in the match.
ZephylInGameAdImpressionEventCache::EventPtr ZephylInGameAdImpressionEventCache::GetOrCreatePendingEvent(
    const std::string& userId, const std::string& sessionId, const std::string& textureId, const std::string& surfaceId,
    const std::string& sceneObjectName, const std::string& campaignId, const std::string& assetImageUrl,
    const std::optional<std::vector<std::string>>& impressionUrls, int64_t newEventUtcUnixTimeMilliseconds) {
    auto list = GetOrCreatePendingEvents(userId);
    static const std::vector<std::string> none;
    const auto& urls = impressionUrls ? *impressionUrls : none;
    for (auto& e : *list) {
        if (!e || e->TextureId != textureId || e->SessionId != sessionId || e->SurfaceId != surfaceId ||
            e->SceneObjectName != sceneObjectName || e->CampaignId != campaignId || e->AssetImageUrl != assetImageUrl)
            continue;
        // The file does not store tracking URLs, so an event read from it has none set and would
        // otherwise never match. A missing argument compares as an empty list.
        if (!e->ImpressionUrls || *e->ImpressionUrls == urls) return e;
    }
    auto id = CreateEventId(newEventUtcUnixTimeMilliseconds, 256);
    if (!id) {
        engine::Log::Warning("Could not create event ID. Event data will be lost.");
        return nullptr;
    }
    auto e = std::make_shared<ZephylInGameAdImpressionEvent>(*id, sessionId, textureId, surfaceId, sceneObjectName, campaignId,
                                                             assetImageUrl, impressionUrls);
    list->push_back(e);
    LogUtils::ConditionalLog(GlobalLogFlags, Flags::AddEvent, "#FF6666", Tag, "Added pending event: " + *id);
    return e;
}

// Chooses by identity, not by content: passing the very list held in the map removes the user's
// entry, any other list goes through the removal by id.
void ZephylInGameAdImpressionEventCache::RemovePendingEvents(const std::string& userId, const EventListPtr& events) {
    if (!events || events->empty()) return;
    auto list = FindPendingEvents(userId);
    if (!list) return;
    if (list == events) {
        // The ids are collected for the log before the entry goes; the local list pointer keeps
        // the events alive past the erase.
        std::string ids;
        for (size_t i = 0; i < events->size(); ++i) ids += (i ? ", " : "") + ((*events)[i] ? (*events)[i]->EventId : std::string());
        std::erase_if(PendingEventsByUserId, [&](auto& entry) { return entry.first == userId; });
        LogUtils::ConditionalLog(GlobalLogFlags, Flags::RemoveEvents, "#FF9999", Tag, "Removed pending events: " + ids);
        WritePendingEventsByUserIdToDisk();
        return;
    }
    RemovePendingEvents(userId, *events);
}

// The argument must not be the user's own vector, because the loop erases from that one while
// reading this one; the overload above handles that case. A list that becomes empty stays in the
// map.
void ZephylInGameAdImpressionEventCache::RemovePendingEvents(const std::string& userId, const EventList& events) {
    if (events.empty()) return;
    auto list = FindPendingEvents(userId);
    if (!list) return;
    std::string ids;
    for (size_t i = 0; i < events.size(); ++i) {
        ids += (i ? ", " : "") + (events[i] ? events[i]->EventId : std::string());
        if (!events[i]) continue;
        std::erase_if(*list, [&](const EventPtr& e) { return e && e->EventId == events[i]->EventId; });
    }
    LogUtils::ConditionalLog(GlobalLogFlags, Flags::RemoveEvents, "#FF9999", Tag, "Removed pending events: " + ids);
    WritePendingEventsByUserIdToDisk();
}

// Order matters to the reader: a user line opens a group, an event line opens an event, and data
// lines attach to the event above them. Users without events are left out, and so are empty
// session and surface ids, which simply stay at their defaults when read back.
std::string ZephylInGameAdImpressionEventCache::FormatPendingEvents(int* writtenEvents) const {
    std::string out;
    int written = 0;
    for (auto& [userId, list] : PendingEventsByUserId) {
        if (!list || list->empty()) continue;
        AppendLine(out, UserIdPrefix, userId);
        for (auto& e : *list) {
            if (!e) continue;
            AppendLine(out, EventIdPrefix, e->EventId);
            if (!e->SessionId.empty()) AppendLine(out, SessionIdPrefix, e->SessionId);
            AppendLine(out, TextureIdPrefix, e->TextureId);
            if (!e->SurfaceId.empty()) AppendLine(out, SurfaceIdPrefix, e->SurfaceId);
            AppendLine(out, SceneObjectNamePrefix, e->SceneObjectName);
            AppendLine(out, CampaignIdPrefix, e->CampaignId);
            AppendLine(out, AssetImageUrlPrefix, e->AssetImageUrl);
            AppendLine(out, LoadCountPrefix, std::to_string(e->LoadCount));
            // One line per interval, with a second tab between the numbers: 1000 to 2500 becomes
            // sct, tab, 1000, tab, 2500. Digits need no escaping.
            for (auto& st : e->ScreenTimes)
                out += std::string(ScreenTimePrefix) + Separator + std::to_string(st.StartTimeMilliseconds) + Separator +
                       std::to_string(st.EndTimeMilliseconds) + '\n';
            ++written;
        }
    }
    if (writtenEvents) *writtenEvents = written;
    return out;
}

void ZephylInGameAdImpressionEventCache::WritePendingEventsByUserIdToDisk() {
    // Before Init there is no path to write to.
    if (!_initialized) return;
    int written = 0;
    // With no events the text is empty and is still written, so removed events do not come back at
    // the next load.
    std::string text = FormatPendingEvents(&written);
    if (!engine::Files::WriteAll(_cacheFilePath, text)) {
        engine::Log::Exception("Could not write the pending in-game ad impression events to " + _cacheFilePath.string() + ".");
        return;
    }
    LogUtils::ConditionalLog(GlobalLogFlags, Flags::WriteToDisk, "#FFCCCC", Tag,
                             "Wrote pending events " + (written > 0 ? "(" + std::to_string(written) + ") " : std::string()) + "to disk.");
}

// Parses line by line into a local map and swaps it in at the end. A bad data line costs only
// itself and a warning, while an exception ends the reading but keeps what was parsed before it.
void ZephylInGameAdImpressionEventCache::LoadPendingEventsByUserIdFromDisk() {
    std::vector<std::pair<std::string, EventListPtr>> map;
    // A user id that appears twice in the file continues the same list.
    auto findOrAdd = [&map](const std::string& userId) {
        for (auto& [user, list] : map)
            if (user == userId) return list;
        auto list = std::make_shared<EventList>();
        map.emplace_back(userId, list);
        return list;
    };
    std::optional<std::string> text = engine::Files::Exists(_cacheFilePath) ? engine::Files::ReadAll(_cacheFilePath) : std::nullopt;
    if (text) {
        EventListPtr currentList;
        EventPtr current;
        try {
            size_t pos = 0;
            const std::string& t = *text;
            while (pos < t.size()) {
                size_t end = t.find_first_of("\r\n", pos);
                std::string line = t.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
                // Steps over CR LF as one line end and over a lone CR or LF as well: with the
                // break at 5 and 6, reading goes on at 7.
                pos = end == std::string::npos ? t.size() : end + ((t[end] == '\r' && end + 1 < t.size() && t[end + 1] == '\n') ? 2 : 1);
                if (line.empty()) continue;
                size_t tab = line.find(Separator);
                if (StartsWith(line, UserIdPrefix)) {
                    if (tab == std::string::npos) {
                        engine::Log::Warning("Incorrect user ID line format: " + line);
                        continue;
                    }
                    currentList = findOrAdd(UnescapeValue(line.substr(tab + 1)));
                    current.reset();   // data lines before the next event belong to nothing
                    continue;
                }
                if (StartsWith(line, EventIdPrefix)) {
                    if (tab == std::string::npos) {
                        engine::Log::Warning("Incorrect event ID line format: " + line);
                        current.reset();
                        continue;
                    }
                    // Leaves the whole loop for the handler below. No user has been met at this
                    // point, so the map is still empty and the load ends without events.
                    if (!currentList) throw std::runtime_error("An event line came before the first user line.");
                    std::string id = UnescapeValue(line.substr(tab + 1));
                    bool seen = false;
                    for (auto& e : *currentList)
                        if (e && e->EventId == id) seen = true;
                    if (seen) {
                        engine::Log::Warning("Event ID " + id + " already encountered. Ignoring...");
                        // With no current event, the data lines of the duplicate are skipped and
                        // cannot alter the first one. Only the same user's list is checked.
                        current.reset();
                        continue;
                    }
                    current = std::make_shared<ZephylInGameAdImpressionEvent>(id);
                    currentList->push_back(current);
                    continue;
                }
                if (!current) {
                    engine::Log::Warning("Ignoring line, because there is no current event.");
                    continue;
                }
                if (tab == std::string::npos) {
                    engine::Log::Warning("Incorrect event data line format: " + line);
                    continue;
                }
                // Splits at the first tab only, so the value may contain more of them; the
                // interval line depends on that.
                std::string key = line.substr(0, tab), value = line.substr(tab + 1);
                if (key == SessionIdPrefix) current->SessionId = UnescapeValue(value);
                else if (key == TextureIdPrefix) current->TextureId = UnescapeValue(value);
                else if (key == SurfaceIdPrefix) current->SurfaceId = UnescapeValue(value);
                else if (key == SceneObjectNamePrefix) current->SceneObjectName = UnescapeValue(value);
                else if (key == CampaignIdPrefix) current->CampaignId = UnescapeValue(value);
                else if (key == AssetImageUrlPrefix) current->AssetImageUrl = UnescapeValue(value);
                else if (key == LoadCountPrefix) {
                    int32_t count = 0;
                    if (ParseInteger(value, count)) current->LoadCount = count;
                    else engine::Log::Warning("Incorrect load count string format: " + value);
                } else if (key == ScreenTimePrefix) {
                    // For the value 1000, tab, 2500 the split gives start 1000 and stop 2500; both
                    // must parse or the interval is dropped.
                    size_t split = value.find(Separator);
                    int64_t start = 0, stop = 0;
                    if (split != std::string::npos && ParseInteger(std::string_view(value).substr(0, split), start) &&
                        ParseInteger(std::string_view(value).substr(split + 1), stop))
                        current->ScreenTimes.emplace_back(start, stop);
                    else engine::Log::Warning("Incorrect screen time string format: " + value);
                } else {
                    engine::Log::Warning("Incorrect event data line format: " + line);
                }
            }
        } catch (const std::exception& e) {
            engine::Log::Exception(e.what());
        }
    }
    PendingEventsByUserId = std::move(map);
    LogUtils::ConditionalLog(GlobalLogFlags, Flags::LoadFromDisk, "#FF3333", Tag, "Loaded pending events from disk.");
}

// Draws random tails until one is not in use and gives up after maxAttemptCount tries. A count of
// zero or less throws rather than returning an empty result.
std::optional<std::string> ZephylInGameAdImpressionEventCache::CreateEventId(int64_t utcUnixTimeMilliseconds, int maxAttemptCount) const {
    if (maxAttemptCount <= 0) throw ZephylArgumentError("maxAttemptCount", "maxAttemptCount must be positive.");
    for (int i = 0; i < maxAttemptCount; ++i) {
        std::string id = std::to_string(utcUnixTimeMilliseconds) + "_" + CreateRandomEventId();
        if (!IsEventIdReserved(id)) return id;
    }
    return std::nullopt;
}

std::string ZephylInGameAdImpressionEventCache::CreateRandomEventId() {
    std::string id;
    id.reserve(32);
    for (int i = 0; i < 32; ++i) {
        // The first draw picks the kind, about a third each for digits, capitals and small
        // letters: 0.5 gives a capital. The second picks the character, with an exclusive upper
        // bound, as '0' + 10 would already be a colon.
        float r = engine::Random::Value();
        if (r < 0.33f) id += char('0' + engine::Random::Range(0, 10));
        else if (r < 0.67f) id += char('A' + engine::Random::Range(0, 26));
        else id += char('a' + engine::Random::Range(0, 26));
    }
    return id;
}

// Looks through the lists of all users, so an id is unique across the whole cache and not just
// within one user.
bool ZephylInGameAdImpressionEventCache::IsEventIdReserved(const std::string& eventId) const {
    for (auto& [user, list] : PendingEventsByUserId)
        if (list)
            for (auto& e : *list)
                if (e && e->EventId == eventId) return true;
    return false;
}

} // namespace QuillfenZephylSDK
