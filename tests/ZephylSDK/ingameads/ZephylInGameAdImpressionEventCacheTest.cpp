/*
 * Writes pending impression events to the cache's text file and reads them back, checking the line
 * format, the escaping of control characters, the handling of damaged input, removal and the form
 * of event ids. Loaded() builds another cache from the same path, so what one cache wrote is
 * judged by what a fresh one reads. Add() fills in a standard creative, and Read() and Write()
 * reach the raw text when the exact bytes matter.
 */
#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/ingameads/impressions/ZephylInGameAdImpressionEventCache.h"
#include "engine/platform/Files.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <cctype>

using namespace QuillfenZephylSDK;
using Cache = ZephylInGameAdImpressionEventCache;

namespace {

// Members are initialised in declaration order, so the World exists before the initialiser of
// `file` asks for the persistent data path.
struct CacheTest : ::testing::Test {
    engine::testing::World world;
    std::filesystem::path file = engine::Paths::persistentDataPath() / "ZephylPendingInGameAdImpressionEvents.zdb";
    std::string Read() { return engine::Files::ReadAll(file).value_or("<none>"); }
    // ASSERT_TRUE needs a function returning void, and a failure leaves only Write; the calling
    // test goes on.
    void Write(const std::string& text) { ASSERT_TRUE(engine::Files::WriteAll(file, text)); }
    Cache Loaded() {
        Cache cache;
        cache.Init(file);
        return cache;
    }
};

// Texture, scene object, campaign and image are fixed, so user, session and surface decide which
// event a call gets, and a repeated call describes the same creative.
Cache::EventPtr Add(Cache& cache, const std::string& user, const std::string& session, const std::string& surface,
                    std::optional<std::vector<std::string>> urls = std::nullopt) {
    return cache.GetOrCreatePendingEvent(user, session, "tex", surface, "Scene/Board", "camp", "https://img/a.png", urls, 1700000000000);
}

} // namespace

TEST_F(CacheTest, TheFileHoldsOneKeyedLinePerValue) {
    Cache cache = Loaded();   // no file yet: nothing, no warning
    EXPECT_TRUE(cache.PendingEventsByUserId.empty());
    // Session and surface are empty here. The expected text has no ses or sid line for this event,
    // and the session comes back as "".
    auto bare = Add(cache, "u1", "", "");
    bare->LoadCount = 2;
    bare->ScreenTimes.emplace_back(1700000000000, 1700000030000);
    auto full = Add(cache, "u1", "ses9", "sid3");
    full->ScreenTimes.emplace_back(5, 6);
    full->ScreenTimes.emplace_back(7, 8);
    cache.GetOrCreatePendingEvents("u2");   // an empty list writes nothing
    cache.WritePendingEventsByUserIdToDisk();
    // The user line comes once and each eid line opens the next event. ldc is written even when it
    // is 0, and every interval gets its own sct line with start and end.
    EXPECT_EQ(Read(), "uid\tu1\n"
                      "eid\t" + bare->EventId + "\n"
                      "tid\ttex\n"
                      "gon\tScene/Board\n"
                      "cid\tcamp\n"
                      "aiu\thttps://img/a.png\n"
                      "ldc\t2\n"
                      "sct\t1700000000000\t1700000030000\n"
                      "eid\t" + full->EventId + "\n"
                      "ses\tses9\n"
                      "tid\ttex\n"
                      "sid\tsid3\n"
                      "gon\tScene/Board\n"
                      "cid\tcamp\n"
                      "aiu\thttps://img/a.png\n"
                      "ldc\t0\n"
                      "sct\t5\t6\n"
                      "sct\t7\t8\n");

    Cache again = Loaded();
    auto list = again.FindPendingEvents("u1");
    ASSERT_TRUE(list && list->size() == 2);
    EXPECT_EQ((*list)[0]->EventId, bare->EventId);
    EXPECT_EQ((*list)[0]->LoadCount, 2);
    EXPECT_EQ((*list)[0]->SessionId, "");
    EXPECT_EQ((*list)[1]->SurfaceId, "sid3");
    EXPECT_EQ((*list)[1]->ScreenTimes.size(), 2u);
    EXPECT_FALSE((*list)[1]->ImpressionUrls);
    // An event read back matches a later impression of the creative whatever its URLs.
    EXPECT_EQ(Add(again, "u1", "ses9", "sid3", std::vector<std::string>{"https://t/1"}), (*list)[1]);
}

TEST_F(CacheTest, ControlCharactersInValuesNeverBreakALine) {
    Cache cache = Loaded();
    // Newline, tab, carriage return, backslash and a raw control byte are spread over the values.
    // Unescaped, the user id alone would forge a second uid line.
    auto e = cache.GetOrCreatePendingEvent("user\nuid\tevil", "s\r\nes", "t\\ex", "", "A/B\x01", "c\tc", "https://x/\n", std::nullopt, 1);
    e->LoadCount = 1;
    cache.WritePendingEventsByUserIdToDisk();
    const std::string text = Read();
    int lines = 0;
    for (char c : text) lines += c == '\n';
    // Eight lines are uid, eid, ses, tid, gon, cid, aiu and ldc. The empty surface gives no sid,
    // and without intervals there is no sct.
    EXPECT_EQ(lines, 8);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_NE(text.find("gon\tA/B\\x01\n"), std::string::npos);

    Cache again = Loaded();
    auto list = again.FindPendingEvents("user\nuid\tevil");
    ASSERT_TRUE(list && list->size() == 1);
    const auto& read = *(*list)[0];
    EXPECT_EQ(read.SessionId, "s\r\nes");
    EXPECT_EQ(read.TextureId, "t\\ex");
    EXPECT_EQ(read.SceneObjectName, "A/B\x01");
    EXPECT_EQ(read.CampaignId, "c\tc");
    EXPECT_EQ(read.AssetImageUrl, "https://x/\n");
}

TEST_F(CacheTest, DamagedLinesAreSkippedWithAWarning) {
    engine::testing::LogCapture log;
    // The text mixes CRLF, LF and lone CR endings, all of which must end a line. The second E1
    // leaves no current event, so the tid line after it is ignored until E2 opens a new one. The
    // bad ldc leaves the count at 0, and the sct with a single number adds no interval.
    Write("uid\tu1\r\n"
          "eid\tE1\r\n"
          "tid\tT\r\n"
          "ldc\tabc\r\n"
          "sct\t12\r\n"
          "sct\t1\t2\n"
          "xyz\tq\n"
          "eid\tE1\n"
          "tid\tDUPLICATE\n"
          "eid\tE2\r"
          "ldc\t3\r");
    Cache cache = Loaded();
    auto list = cache.FindPendingEvents("u1");
    ASSERT_TRUE(list && list->size() == 2);
    EXPECT_EQ((*list)[0]->TextureId, "T");   // the duplicate's lines went nowhere
    EXPECT_EQ((*list)[0]->LoadCount, 0);
    ASSERT_EQ((*list)[0]->ScreenTimes.size(), 1u);
    EXPECT_EQ((*list)[0]->ScreenTimes[0].EndTimeMilliseconds, 2);
    EXPECT_EQ((*list)[1]->LoadCount, 3);
    for (const char* warning : {"Incorrect load count string format: abc", "Incorrect screen time string format: 12",
                                "Incorrect event data line format: xyz\tq", "Event ID E1 already encountered. Ignoring...",
                                "Ignoring line, because there is no current event."})
        EXPECT_TRUE(log.Contains(warning)) << warning;

    // Reading stops at E0, so the well-formed user u1 and event E1 behind it are not loaded
    // either.
    Write("eid\tE0\ntid\tT\nuid\tu1\neid\tE1\n");   // an event before any user ends the reading
    Cache early = Loaded();
    EXPECT_TRUE(early.PendingEventsByUserId.empty());
}

TEST_F(CacheTest, RemovingTakesTheListOrMatchingIds) {
    Cache cache = Loaded();
    auto a = Add(cache, "u1", "s", "a"), b = Add(cache, "u1", "s", "b");
    a->LoadCount = b->LoadCount = 1;
    // A list built by the caller removes the events whose ids it holds. Passing the cache's own
    // list, as further down, drops the whole user.
    cache.RemovePendingEvents("u1", Cache::EventList{a});
    ASSERT_EQ(cache.FindPendingEvents("u1")->size(), 1u);
    EXPECT_EQ(Loaded().FindPendingEvents("u1")->size(), 1u);   // the file was rewritten
    cache.RemovePendingEvents("u1", Cache::EventList{b});
    EXPECT_TRUE(cache.FindPendingEvents("u1"));   // the user stays, with an empty list
    Add(cache, "u1", "s", "c");
    cache.RemovePendingEvents("u1", cache.FindPendingEvents("u1"));   // the user's own list: the user goes
    EXPECT_FALSE(cache.FindPendingEvents("u1"));
    EXPECT_EQ(Read(), "");
}

TEST_F(CacheTest, EventIdsAreTheTimeAndThirtyTwoLettersOrDigits) {
    Cache cache = Loaded();
    auto id = cache.CreateEventId(1700000000123, 256);
    ASSERT_TRUE(id);
    // 13 digits of time, one underscore and 32 random characters make 46; the loop below starts at
    // 14, just behind the underscore.
    EXPECT_EQ(id->size(), std::string("1700000000123").size() + 33);
    EXPECT_EQ(id->rfind("1700000000123_", 0), 0u);
    for (char c : id->substr(14)) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << c;
    // A second argument of 0 is refused with an exception instead of giving an id.
    EXPECT_THROW(cache.CreateEventId(1, 0), ZephylArgumentError);
}
