// What the track creator puts on the track: obstacles and checkpoints from the event,
// decoration by the world's rules, pooled decoration, the crowd and the coins. Two events'
// placements are compared with checked-in dumps, so a change to any draw shows.
#include "game/track/CurveTrackCreator.h"
#include "game/track/RoadPointsJson.h"

#include "game/core/GameVars.h"
#include "game/core/data/DailyEventData.h"
#include "game/core/save/SaveSystemFixture.h"
#include "game/core/util/RNG.h"

#include "engine/core/WorkerPool.h"
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

using namespace Korvella::Core;

namespace {

DailyEvent Authored(const std::string& path) { return engine::Assets::Load<DailyEventData>(path)->data.DeepCopy(); }

struct Built {
    CurveTrackCreator creator;
    explicit Built(DailyEvent event, std::function<void(CurveTrackCreator&)> setUp = {}) {
        creator.ChooseEvent(ActiveDailyEvent(event));
        if (setUp) setUp(creator);
        creator.DoBoth();
    }
    size_t Pooled(PoolId id) const {
        size_t n = 0;
        for (auto& p : creator.roadPoints)
            for (auto& o : p.placedPooledObjectData) n += o.poolId == id;
        return n;
    }
    size_t Linked() const {
        size_t n = 0;
        for (auto& p : creator.roadPoints) n += p.placeableObjects.size();
        return n;
    }
    size_t Placed(const std::string& obj) const {
        size_t n = 0;
        for (auto& o : creator.placedObjects) n += o->obj == obj;
        return n;
    }
};

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

TEST(TrackContent, PlacementsMatchTheCheckedInDumps) {
    struct Case {
        const char* event;
        const char* file;
    };
    for (const Case& c : {Case{"Events List/000 - Starting Rally", "starting-rally-placed.json"},
                          Case{"Events List/002 - Pine Rivals", "pine-rivals-placed.json"}}) {
        auto build = [&] {   // as trackgen builds it
            CurveTrackCreator creator;
            creator.ChooseEvent(ActiveDailyEvent(engine::AssetRef<DailyEventData>(c.event)));
            creator.DoBoth();
            return PlacedContentJson(creator);
        };
        std::string dump = build();
        ASSERT_EQ(dump, build()) << c.event << ": two builds differ";
        std::string path = std::string(KORVELLA_TEST_DATA_DIR) + "/track/" + c.file;
        std::string golden = ReadFile(path);
        ASSERT_FALSE(golden.empty()) << "missing " << path << " (write it with build/trackgen EVENT --placed FILE)";
        if (golden != dump) {
            std::ofstream(testing::TempDir() + c.file, std::ios::binary) << dump;
            ADD_FAILURE() << c.event << " places differently from " << path << "; this build's dump is in "
                          << testing::TempDir() << c.file;
        }
    }
}

TEST(TrackContent, TheEventsObstaclesAndCheckpointsStandOnTheTrack) {
    Built b(Authored("Events List/000 - Starting Rally"));
    const auto& c = b.creator;
    // Two checkpoints, the first also on the finish line; every event obstacle warns.
    EXPECT_EQ(b.Placed("Obstacles/Checkpoint"), 3u);
    std::shared_ptr<PlacedObject> finish;
    for (auto& o : c.placedObjects)
        if (o->obj == "Obstacles/Checkpoint" && o->rotation == 0) finish = o;
    ASSERT_TRUE(finish);
    EXPECT_EQ(finish->roadPointIndex, c.GetRoadPoint(c.finishY));
    EXPECT_EQ(b.Placed("Obstacles/Coin Sign"), 1u);
    EXPECT_EQ(b.Placed("Obstacles/Nitro Sign"), 1u);
    EXPECT_EQ(b.Placed("Obstacles/Wreck Forest") + b.Placed("Obstacles/Wreck Snow"), 0u) << "only the world's own wrecks";
    for (auto& o : c.placedObjects) {
        bool fromEvent = o->obj.rfind("Obstacles/", 0) == 0;
        EXPECT_EQ(o->doesWarning, fromEvent) << o->obj;
        EXPECT_GE(o->pos.y, c.startY - 1) << o->obj;
    }
    // Every placed object is on its road point, and decoration keeps its room.
    EXPECT_EQ(b.Linked(), c.placedObjects.size());
    for (size_t i = 0; i < c.placedObjects.size(); ++i)
        for (size_t j = 0; j < i; ++j) {
            auto &a = *c.placedObjects[i], &o = *c.placedObjects[j];
            if (a.doesWarning) continue;   // the event's obstacles stand where the event puts them
            EXPECT_GE(glm::length(a.pos - o.pos), a.radius + o.radius - 1e-4f) << a.obj << " too close to " << o.obj;
        }
    EXPECT_GT(b.Pooled(PoolId::Coin), 0u);
    EXPECT_GT(b.Pooled(PoolId::Bush), 0u);
    EXPECT_GT(c.crowdPeople.size(), 100u);
    EXPECT_EQ(b.Pooled(PoolId::CrowdPerson), c.crowdPeople.size());
}

TEST(TrackContent, SwitchesLeaveOutTheirStagesOnly) {
    const DailyEvent event = Authored("Events List/000 - Starting Rally");
    Built normal(event);
    Built none(event, [](CurveTrackCreator& c) { c.noObjects = true; });
    EXPECT_TRUE(none.creator.placedObjects.empty());
    EXPECT_EQ(none.Linked(), 0u);
    EXPECT_EQ(none.Pooled(PoolId::Bush) + none.Pooled(PoolId::Tree), 0u);
    EXPECT_GT(none.creator.crowdPeople.size(), 100u) << "the crowd is still there";
    EXPECT_GT(none.Pooled(PoolId::Coin), 0u) << "and so are the coins";

    // Without the level's track objects the event's obstacles and checkpoints still stand.
    CurveTrackCreator bare;
    bare.ChooseEvent(ActiveDailyEvent(event));
    auto level = std::make_shared<LevelData>(*engine::Assets::Load<LevelData>(event.levelData.path()));
    level->doTrackObjects = false;
    bare.levelData = level;
    bare.themes = bare.data->lightThemes;
    bare.CreatePath();
    bare.DoRenderData();
    size_t fromEvent = 0;
    for (auto& o : normal.creator.placedObjects) fromEvent += o->doesWarning;
    ASSERT_GT(fromEvent, 0u);
    EXPECT_EQ(bare.placedObjects.size(), fromEvent);
    for (auto& o : bare.placedObjects) EXPECT_TRUE(o->doesWarning) << o->obj;

    // An event without coins has none; one with coins keeps them off the demo race only in a scene.
    DailyEvent noCoins = event;
    noCoins.hasCoins = false;
    EXPECT_EQ(Built(noCoins).Pooled(PoolId::Coin), 0u);
}

TEST(TrackContent, TheCrowdIsLeftOutOnAndroidAndTheLaterDrawsMove) {
    const DailyEvent event = Authored("Events List/000 - Starting Rally");
    Built elsewhere(event);
    auto device = engine::Platform::device();
    auto android = device;
    android.platform = "Android";
    engine::Platform::Set(android);
    Built onAndroid(event);
    engine::Platform::Set(device);
    EXPECT_TRUE(onAndroid.creator.crowdPeople.empty());
    EXPECT_EQ(PlacedContentJson(onAndroid.creator).find("CrowdPerson"), std::string::npos);
    // Same obstacles (drawn before the crowd), other coins (drawn after it).
    ASSERT_EQ(onAndroid.creator.placedObjects.size(), elsewhere.creator.placedObjects.size());
    for (size_t i = 0; i < elsewhere.creator.placedObjects.size(); ++i)
        EXPECT_EQ(onAndroid.creator.placedObjects[i]->pos, elsewhere.creator.placedObjects[i]->pos);
    std::vector<glm::vec2> coinsHere, coinsThere;
    for (auto& p : elsewhere.creator.roadPoints)
        for (auto& o : p.placedPooledObjectData)
            if (o.poolId == PoolId::Coin) coinsHere.push_back(o.position);
    for (auto& p : onAndroid.creator.roadPoints)
        for (auto& o : p.placedPooledObjectData)
            if (o.poolId == PoolId::Coin) coinsThere.push_back(o.position);
    EXPECT_NE(coinsHere, coinsThere);
}

TEST(TrackContent, GetPlaceableObjectPosDrawsAndFails) {
    CurveTrackCreator c;
    c.ChooseEvent(ActiveDailyEvent(Authored("Events List/000 - Starting Rally")));
    c.DoBoth();
    const int n = int(c.roadPoints.size());
    glm::vec2 p;
    int idx = 0;

    // A range of one point always tries that point: one index draw and two position draws.
    RNG::Init(5);
    float t = 0.5f;
    int only = engine::Mathf::FloorToInt(float(n) * t);
    c.placedObjects.clear();
    auto before = RNG::drawCount();
    ASSERT_TRUE(c.GetPlaceableObjectPos(0.5f, t, t, PlaceableSurface::Road, PlaceableTrackType::Either, false, p, idx));
    EXPECT_EQ(idx, only);
    EXPECT_EQ(RNG::drawCount() - before, 3u);

    // A spot next to a placed object fails every try: 100 tries of three draws, then (0, 0) and -1.
    auto blocker = std::make_shared<PlacedObject>();
    blocker->pos = c.roadPoints[size_t(only)].roadCenter;
    blocker->radius = 1000;
    c.placedObjects = {blocker};
    before = RNG::drawCount();
    EXPECT_FALSE(c.GetPlaceableObjectPos(0.5f, t, t, PlaceableSurface::Road, PlaceableTrackType::Either, false, p, idx));
    EXPECT_EQ(RNG::drawCount() - before, 300u);
    EXPECT_EQ(idx, -1);
    EXPECT_EQ(p, glm::vec2(0, 0));

    // A point that does not suit fails without the position draws; the very end of the track has no point.
    c.placedObjects.clear();
    struct Case {
        const char* what;
        float t;
        PlaceableTrackType track;
        bool straight;
    };
    for (const Case& k : {Case{"tarmac only on dirt", -1, PlaceableTrackType::Tarmac, false},
                          Case{"dirt only on tarmac", -1, PlaceableTrackType::DirtTrack, false},
                          Case{"past the last point", 1, PlaceableTrackType::Either, false}}) {
        float at = k.t;
        if (at < 0) {   // a point of the other kind
            bool wantTarmac = k.track == PlaceableTrackType::DirtTrack;
            for (int i = 0; i < n; ++i)
                if (c.roadPoints[size_t(i)].hasTarmac == wantTarmac && i > 0) {
                    at = (float(i) + 0.5f) / float(n);
                    break;
                }
            ASSERT_GE(at, 0) << k.what;
        }
        before = RNG::drawCount();
        EXPECT_FALSE(c.GetPlaceableObjectPos(0.5f, at, at, PlaceableSurface::Road, k.track, k.straight, p, idx)) << k.what;
        EXPECT_EQ(RNG::drawCount() - before, 100u) << k.what;
    }
}

class TrackCoins : public SaveSystemTest {};

TEST_F(TrackCoins, ALevelWithMoreStarsGetsFewerCoins) {
    SaveSystem& save = Launch();
    GameVars::selectedEvent = 1;   // the tutorial's level, entry 0 of the saved stars
    const DailyEvent event = Authored("Events List/000 - Starting Rally");
    std::vector<size_t> coins;
    for (int stars : {0, 1, 2}) {
        save.SetLevelStars(0, stars);
        ASSERT_EQ(save.GetLevelStars(0), stars);
        coins.push_back(Built(event).Pooled(PoolId::Coin));
    }
    ASSERT_GT(coins[0], 40u);
    EXPECT_NEAR(double(coins[1]) / double(coins[0]), 0.5, 0.15);
    EXPECT_NEAR(double(coins[2]) / double(coins[0]), 0.1, 0.08);
}

// The crowd's positions are worked out over a pool: any number of threads and any track
// length (none, one point, fewer groups than a slice, many slices) give the same crowd, each
// person by its own bollard and on its own road point, in the order they were drawn.
TEST(TrackContent, TheCrowdIsTheSameForAnyNumberOfThreads) {
    CurveTrackCreator c;
    c.ChooseEvent(ActiveDailyEvent(Authored("Events List/000 - Starting Rally")));
    c.DoBoth();
    const std::vector<CurveRoadPoint> full = c.roadPoints;
    struct Crowd {
        std::vector<glm::vec2> people;
        std::vector<std::vector<glm::vec2>> added;   // each point's new people
        uint64_t draws = 0;
    };
    auto place = [&](size_t points, engine::WorkerPool& pool) {
        c.roadPoints.assign(full.begin(), full.begin() + std::ptrdiff_t(points));
        RNG::Init(11);
        auto before = RNG::drawCount();
        c.PlaceCrowd(pool);
        Crowd crowd{c.crowdPeople, {}, RNG::drawCount() - before};
        for (size_t i = 0; i < points; ++i) {
            const auto& was = full[i].placedPooledObjectData;
            const auto& now = c.roadPoints[i].placedPooledObjectData;
            crowd.added.emplace_back();
            for (size_t k = was.size(); k < now.size(); ++k) {
                EXPECT_EQ(now[k].poolId, PoolId::CrowdPerson) << points << " points, point " << i;
                crowd.added.back().push_back(now[k].position);
            }
        }
        return crowd;
    };
    engine::WorkerPool alone(0), some(3), many(7);
    ASSERT_GT(full.size(), 1000u);
    for (size_t points : {size_t(0), size_t(1), size_t(2), size_t(12), size_t(60), size_t(400), full.size()}) {
        const Crowd first = place(points, alone);
        for (engine::WorkerPool* pool : {&some, &many}) {
            const Crowd other = place(points, *pool);
            EXPECT_EQ(other.people, first.people) << points << " points, " << pool->helperCount() << " helpers";
            EXPECT_EQ(other.added, first.added) << points << " points, " << pool->helperCount() << " helpers";
            EXPECT_EQ(other.draws, first.draws) << points << " points";
        }
        // Every person is on the road point the draws chose, by one of its bollards.
        size_t next = 0;
        for (size_t i = 0; i < points; ++i)
            for (glm::vec2 position : first.added[i]) {
                ASSERT_LT(next, first.people.size());
                EXPECT_EQ(position, first.people[next]) << points << " points, person " << next;
                glm::vec2 left = glm::vec2(full[i].bollardLeft) + glm::vec2(-1, 0);
                glm::vec2 right = glm::vec2(full[i].bollardRight) + glm::vec2(1, 0);
                float away = std::min(glm::length(position - left), glm::length(position - right));
                EXPECT_GE(away, 0.25f - 1e-4f) << points << " points, person " << next;
                EXPECT_LE(away, 0.5f + 1e-4f) << points << " points, person " << next;
                ++next;
            }
        EXPECT_EQ(next, first.people.size()) << points << " points";
        if (points >= 400) {
            size_t groups = 0;
            for (const auto& added : first.added) groups += !added.empty();
            EXPECT_GT(groups, 64u) << "several slices of groups";
        }
    }
}
