// The track generator: the same event and seed must give the same track on every device,
// so each stage's draws from RNG are pinned, and the whole result is compared with a
// checked-in dump.
#include "game/track/CurveTrackCreator.h"
#include "game/track/RoadPointsJson.h"

#include "game/core/data/DailyEventData.h"
#include "game/core/util/RNG.h"

#include "engine/core/WorkerPool.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <tuple>

using namespace Korvella::Core;

namespace {

const std::string kGoldenFile = std::string(KORVELLA_TEST_DATA_DIR) + "/track/starting-rally.json";

DailyEvent Tutorial() { return engine::Assets::Load<DailyEventData>(CurveTrackCreator::tutorialEventPath)->data.DeepCopy(); }

// Builds a track from an event, optionally with a level of the test's own and switches set.
struct Build {
    CurveTrackCreator creator;
    explicit Build(DailyEvent event, std::function<void(LevelData&)> editLevel = {},
                   std::function<void(CurveTrackCreator&)> setUp = {}) {
        creator.ChooseEvent(ActiveDailyEvent(event));
        if (setUp) setUp(creator);
        if (!editLevel) {
            creator.DoBoth();
            return;
        }
        auto level = std::make_shared<LevelData>(*engine::Assets::Load<LevelData>(event.levelData.path()));
        editLevel(*level);
        creator.levelData = level;
        creator.themes = creator.data->lightThemes;
        creator.CreatePath();
        creator.DoRenderData();
    }
    const std::vector<CurveRoadPoint>& points() const { return creator.roadPoints; }
};

DailyEvent Straight() {
    DailyEvent e = Tutorial();
    e.trackLength = 0;
    return e;
}

} // namespace

TEST(CurveTrackCreator, TheTutorialTrackMatchesTheCheckedInDump) {
    auto build = [] {
        CurveTrackCreator c;
        c.ChooseEvent(CurveTrackCreator::TutorialEvent());
        c.DoBoth();
        return RoadPointsJson(c);
    };
    std::string dump = build();
    ASSERT_EQ(dump, build()) << "two builds of the same event differ";

    std::ifstream file(kGoldenFile, std::ios::binary);
    ASSERT_TRUE(file) << "missing " << kGoldenFile << " (write it with build/trackgen)";
    std::stringstream golden;
    golden << file.rdbuf();
    if (golden.str() != dump) {
        std::ofstream(testing::TempDir() + "starting-rally.actual.json", std::ios::binary) << dump;
        FAIL() << "the tutorial track differs from " << kGoldenFile << "; this build's dump is in "
               << testing::TempDir() << "starting-rally.actual.json";
    }
}

TEST(CurveTrackCreator, EachStageDrawsInItsOrder) {
    CurveTrackCreator c;
    c.ChooseEvent(ActiveDailyEvent(Tutorial()));
    const auto seeded = RNG::drawCount();
    c.levelData = engine::Assets::Load<LevelData>(c.eventData->data.levelData.path());
    c.themes = c.data->lightThemes;

    auto count = [](const std::function<void()>& stage) {
        auto before = RNG::drawCount();
        stage();
        return RNG::drawCount() - before;
    };
    // Centre path: one unused Value, then four per bend pass (step, inner, turn, sign).
    uint64_t path = count([&] { c.CreatePath(); });
    size_t passes = (c.pathList.size() - 6) / 3;
    EXPECT_EQ(path, 1 + 4 * passes);
    EXPECT_EQ(path, 17u);

    EXPECT_EQ(count([&] { c.CleanUp(); }), 0u);
    uint64_t points = count([&] { c.BuildRoadPoints(); });
    const auto& p = c.roadPoints;
    size_t switches = 0;
    for (size_t i = 1; i < p.size(); ++i) switches += p[i].hasTarmac != p[i - 1].hasTarmac;
    // Stage 1: tarmac half-width and first switch; per point: seven widths, the segment size,
    // six jitters; one more at each tarmac switch.
    EXPECT_EQ(points, 2 + 14 * p.size() + switches);
    EXPECT_EQ(p.size(), 3359u);
    EXPECT_EQ(points, 47078u);

    EXPECT_EQ(count([&] { c.SmoothRoadPoints(); }), 0u);
    size_t dirt = 0;
    for (auto& q : p) dirt += !q.hasTarmac;
    uint64_t rough = count([&] { c.RoughenDirtEdges(); });
    EXPECT_EQ(rough, 2 * dirt);
    EXPECT_EQ(rough, 2670u);
    for (auto& stage : std::vector<std::function<void()>>{
             [&] { c.CalculateRaceLine(); }, [&] { c.CalculateDirections(); }, [&] { c.CalculateStraightness(); },
             [&] { c.PlaceLines(); }, [&] { c.AssignTrackFractionAndThemes(); }, [&] { c.CalculateStress(); },
             [&] { c.ShiftStressAndPowerHints(); }, [&] { c.SetDepths(); }})
        EXPECT_EQ(count(stage), 0u);
    EXPECT_EQ(RNG::drawCount() - seeded, 17u + 47078u + 2670u);
}

// The road points' geometry, smoothing, themes and depths are worked out on helper threads, a
// slice of points each: the points and the draws must come out the same for any number of
// helpers, however the points fall into slices (no point, one, fewer than a slice, just over
// one, many).
TEST(CurveTrackCreator, RoadPointsAreTheSameForAnyNumberOfHelpers) {
    engine::WorkerPool none(0), two(2), seven(7);
    auto build = [](float length, engine::WorkerPool& pool) {
        CurveTrackCreator c;
        c.ChooseEvent(ActiveDailyEvent(Tutorial()));
        c.levelData = engine::Assets::Load<LevelData>(c.eventData->data.levelData.path());
        c.themes = c.data->lightThemes;
        if (length > 0)   // a bend to each side, so every point has a shape of its own
            c.pathComponent = BezierPath({{0, 0}, {0, length / 3}, {length / 6, length * 2 / 3}, {0, length}});
        const auto before = RNG::drawCount();
        c.CleanUp();
        c.BuildRoadPoints(pool);
        c.SmoothRoadPoints(pool);
        c.RoughenDirtEdges();
        c.CalculateRaceLine();
        c.CalculateDirections();
        c.CalculateStraightness();
        c.PlaceLines();
        c.AssignTrackFractionAndThemes(pool);
        c.SetDepths(pool);
        return std::make_tuple(c.roadPoints.size(), RNG::drawCount() - before, RoadPointsJson(c));
    };
    struct Case {
        float length;
        size_t fewest, most;   // road points the path gives
    };
    const Case cases[] = {{0, 0, 0}, {0.3f, 1, 1}, {4, 5, 9}, {50, 60, 100}, {110, 129, 256}, {2500, 3000, 5000}};
    for (const auto& c : cases) {
        const auto [points, draws, dump] = build(c.length, none);
        EXPECT_GE(points, c.fewest) << c.length;
        EXPECT_LE(points, c.most) << c.length;
        for (engine::WorkerPool* pool : {&two, &seven}) {
            const auto [otherPoints, otherDraws, otherDump] = build(c.length, *pool);
            EXPECT_EQ(otherPoints, points) << c.length;
            EXPECT_EQ(otherDraws, draws) << c.length;
            EXPECT_EQ(otherDump, dump) << c.length << " with " << pool->helperCount() << " helpers";
        }
    }
}

// DoBoth overlaps its stages: the centre path is flattened on a helper while the road points'
// first draws are made (as far as the path is sure to reach before its length is known), the
// dirt edges, race line, directions, straightness and depths are worked out in the passes
// beside them, and the stress and the curbs' lines beside the crowd's draws. Every authored
// event must come out as its stages give it one by one, in their order: with the pool free,
// and with it busy, where the draws go to that bound, then the path is flattened, then the
// last draws are made.
TEST(CurveTrackCreator, DoBothGivesWhatItsStagesGiveOneByOne) {
    const auto events = engine::Assets::List("Events List");
    ASSERT_FALSE(events.empty());
    for (auto& path : events) {
        const ActiveDailyEvent event(engine::Assets::Load<DailyEventData>(path)->data.DeepCopy());
        CurveTrackCreator c;
        auto counted = [&](const std::function<void()>& build) {
            c.ChooseEvent(event);
            const auto before = RNG::drawCount();
            build();
            return std::make_tuple(RNG::drawCount() - before, RoadPointsJson(c), PlacedContentJson(c), c.crowdPeople);
        };
        const auto beside = counted([&] { c.DoBoth(); });
        const auto busy = counted([&] {
            engine::WorkerPool::Shared().Run(2, [&](int i) {
                if (i == 0) c.DoBoth();
            });
        });
        const auto pathFirst = counted([&] {   // the level and themes are those DoBoth took
            c.CreatePath();
            c.DoRenderData();
        });
        const auto staged = counted([&] {
            c.CreatePath();
            c.CleanUp();
            c.BuildRoadPoints();
            c.SmoothRoadPoints();
            c.RoughenDirtEdges();
            c.CalculateRaceLine();
            c.CalculateDirections();
            c.CalculateStraightness();
            c.PlaceLines();
            c.AssignTrackFractionAndThemes();
            c.PlaceObstacles();
            if (c.levelData->doTrackObjects) c.PlaceTrackObjects();
            c.LinkPlacedObjects();
            c.PlacePooledObjects();
            c.CalculateStress();
            c.ShiftStressAndPowerHints();
            c.PlaceTarmacTransitions();
            c.PlaceCurbs();
            c.PlaceCrowd();
            c.PlaceCoins();
            c.SetDepths();
        });
        ASSERT_GT(std::get<3>(staged).size(), 0u) << path << ": no crowd to compare";
        const std::pair<const char*, decltype(staged)*> builds[] = {
            {"the path flattened beside the draws", &beside},
            {"the path flattened after the first draws", &busy},
            {"the path made first", &pathFirst}};
        for (const auto& [name, build] : builds) {
            EXPECT_EQ(std::get<0>(*build), std::get<0>(staged)) << path << ", " << name << ": draws";
            EXPECT_TRUE(std::get<1>(*build) == std::get<1>(staged)) << path << ", " << name << ": road points";
            EXPECT_TRUE(std::get<2>(*build) == std::get<2>(staged)) << path << ", " << name << ": placed content";
            EXPECT_TRUE(std::get<3>(*build) == std::get<3>(staged)) << path << ", " << name << ": crowd";
        }
    }
}

TEST(CurveTrackCreator, ChoosingTheEventSeedsWithOne) {
    RNG::Init(777);
    RNG::Value();
    Build a(Tutorial());
    RNG::Init(1);
    float first = RNG::Value();
    CurveTrackCreator c;
    RNG::Init(99);
    c.ChooseEvent(CurveTrackCreator::TutorialEvent());
    EXPECT_EQ(RNG::Value(), first);
    EXPECT_EQ(c.eventData->eventName, "000 - Starting Rally");
    EXPECT_EQ(c.eventData->seed, 1);
}

TEST(CurveTrackCreator, ATrackWithNoBendsStillHasItsStraightsAndRunOut) {
    Build b(Straight(), [](LevelData& l) { l = LevelData{}; l.gameMode = GameMode::Race; });
    std::vector<glm::vec2> expected{{0, 0}, {0, 60}, {0, 120}, {0, 220}, {0, 320}, {0, 1320}};
    EXPECT_EQ(b.creator.pathList, expected);
    EXPECT_EQ(b.creator.finishLineY, 320);
    EXPECT_NEAR(b.creator.pathComponent.length(), 1320, 1e-3);
    // On a straight the race line runs straight up and nothing is stressful, up to the last
    // points of the run-out, which compare against the last point's zero direction.
    for (auto& p : b.points()) {
        EXPECT_NEAR(p.raceLine.x, 0, 0.1f) << p.index;   // only the dirt roughening moves it
        if (p.index + 1 + 18 + 20 >= int(b.points().size())) continue;
        EXPECT_LE(p.stress, 0.1f) << p.index;
        EXPECT_TRUE(p.powerOn) << p.index;
    }
    EXPECT_TRUE(b.creator.startingLine.placed);
    EXPECT_TRUE(b.creator.finishLine.placed);
    EXPECT_NEAR(b.creator.startingLine.position.y, 100, 0.8f);
    EXPECT_NEAR(b.creator.finishLine.position.y, 120, 0.8f);   // where the final straight begins
}

TEST(CurveTrackCreator, CrossSectionsStayInOrderAcrossEveryAuthoredEvent) {
    for (auto& path : engine::Assets::List("Events List")) {
        Build b(engine::Assets::Load<DailyEventData>(path)->data.DeepCopy());
        ASSERT_GT(b.points().size(), 1000u) << path;
        for (auto& p : b.points()) {
            const float xs[] = {p.worldEdgeLeft.x, p.endRoadLeft.x,   p.edgeRoadLeft.x,  p.sideRoadLeft.x,
                                p.trackPointLeft.x, p.trackPointRight.x, p.sideRoadRight.x, p.edgeRoadRight.x,
                                p.endRoadRight.x,  p.worldEdgeRight.x};
            for (int i = 0; i + 1 < 10; ++i) ASSERT_LE(xs[i], xs[i + 1]) << path << " point " << p.index << " line " << i;
            ASSERT_LT(p.trackPointLeft.x, p.trackPointRight.x) << path << " point " << p.index;
            ASSERT_GE(p.stress, 0);
            ASSERT_LE(p.stress, 1);
            ASSERT_TRUE(p.theme) << path << " point " << p.index;
        }
    }
}

TEST(CurveTrackCreator, TarmacFlags) {
    struct Case { bool fullTarmac, hasTarmac; const char* expect; };
    const Case cases[] = {{true, false, "all"}, {true, true, "all"}, {false, false, "none"}, {false, true, "runs"}};
    uint64_t draws = 0;
    for (auto& c : cases) {
        DailyEvent e = Tutorial();
        e.fullTarmac = c.fullTarmac;
        e.hasTarmac = c.hasTarmac;
        CurveTrackCreator cr;
        cr.ChooseEvent(ActiveDailyEvent(e));
        cr.levelData = engine::Assets::Load<LevelData>(e.levelData.path());
        cr.themes = cr.data->lightThemes;
        cr.CreatePath();
        auto before = RNG::drawCount();
        cr.BuildRoadPoints();
        // The tarmac-run draws happen whatever the flags say.
        if (draws == 0) draws = RNG::drawCount() - before;
        EXPECT_EQ(RNG::drawCount() - before, draws) << c.expect;
        size_t tarmac = 0;
        for (auto& p : cr.roadPoints) tarmac += p.hasTarmac;
        if (std::string(c.expect) == "all") { EXPECT_EQ(tarmac, cr.roadPoints.size()); }
        if (std::string(c.expect) == "none") { EXPECT_EQ(tarmac, 0u); }
        if (std::string(c.expect) == "runs") {
            EXPECT_GT(tarmac, 0u);
            EXPECT_LT(tarmac, cr.roadPoints.size());
            EXPECT_TRUE(cr.roadPoints.front().hasTarmac);   // a run starts at the start
        }
    }
}

TEST(CurveTrackCreator, ThinTrackFixesTheRoadWidthButKeepsItsDraws) {
    DailyEvent e = Tutorial();
    auto road = [&](bool thin) {
        CurveTrackCreator c;
        c.ChooseEvent(ActiveDailyEvent(e));
        c.thinTrack = thin;
        c.levelData = engine::Assets::Load<LevelData>(e.levelData.path());
        c.CreatePath();
        auto before = RNG::drawCount();
        c.BuildRoadPoints();   // before smoothing, the width is exactly what the point was given
        return std::make_pair(RNG::drawCount() - before, std::move(c.roadPoints));
    };
    auto [thinDraws, thin] = road(true);
    auto [normalDraws, normal] = road(false);
    EXPECT_EQ(thinDraws, normalDraws);
    ASSERT_EQ(thin.size(), normal.size());
    for (auto& p : thin) {
        float widen = engine::Mathf::Clamp01(1 - p.normal.x) * 5;
        ASSERT_NEAR(p.sideRoadRight.x - p.sideRoadLeft.x, 1.5f + widen, 1e-4) << p.index;
    }
    EXPECT_GT(normal[500].sideRoadRight.x - normal[500].sideRoadLeft.x, 12);
}

TEST(CurveTrackCreator, AFixedTarmacWidthDrawsOneLessBeforeThePoints) {
    auto firstDraws = [](std::function<void(LevelData&)> edit) {
        CurveTrackCreator c;
        c.ChooseEvent(ActiveDailyEvent(Straight()));
        auto level = std::make_shared<LevelData>();
        edit(*level);
        c.levelData = level;
        c.pathComponent = BezierPath();   // no length: only stage 1 draws
        auto before = RNG::drawCount();
        c.BuildRoadPoints();
        EXPECT_TRUE(c.roadPoints.empty());
        return RNG::drawCount() - before;
    };
    EXPECT_EQ(firstDraws([](LevelData&) {}), 2u);
    EXPECT_EQ(firstDraws([](LevelData& l) { l.tarmacThickness = RangedFloat(3); }), 1u);
}

TEST(CurveTrackCreator, TheDefaultRoadEndBandStartsWideAndStaysInItsRange) {
    CurveTrackCreator c;
    c.ChooseEvent(ActiveDailyEvent(Straight()));
    c.levelData = std::make_shared<LevelData>();
    c.CreatePath();
    c.BuildRoadPoints();
    ASSERT_FALSE(c.roadPoints.empty());
    auto width = [](const CurveRoadPoint& p) { return p.endRoadRight.x - p.edgeRoadRight.x; };
    EXPECT_NEAR(width(c.roadPoints.front()), 1, 0.41f) << "starts at its maximum, one change step at most away";
    float least = 1, most = 0;
    for (auto& p : c.roadPoints) {
        ASSERT_GE(width(p), 0.2f - 1e-4f) << p.index;
        ASSERT_LE(width(p), 1 + 1e-4f) << p.index;
        least = std::min(least, width(p));
        most = std::max(most, width(p));
    }
    EXPECT_LT(least, most) << "the band's width wanders within its range";
}

TEST(CurveTrackCreator, AShortTrackHasNoStraightness) {
    CurveTrackCreator c;
    c.ChooseEvent(ActiveDailyEvent(Straight()));
    for (int n : {100, 101}) {
        c.roadPoints.assign(size_t(n), CurveRoadPoint{});
        for (auto& p : c.roadPoints) p.direction = {0, 1};
        c.CalculateStraightness();
        float most = 0;
        for (auto& p : c.roadPoints) most = std::max(most, p.straightValue);
        EXPECT_EQ(most, n == 100 ? 0.0f : 1.0f) << n;
        if (n == 101) { EXPECT_EQ(c.roadPoints[50].straightValue, 1); }
    }
}

TEST(CurveTrackCreator, AStartingLineBeyondTheTrackMeasuresTheRaceFromZero) {
    Build b(Tutorial(), [](LevelData& l) { l.startingLineStartAt = 1e6f; });
    EXPECT_FALSE(b.creator.startingLine.placed);
    EXPECT_FALSE(b.creator.raceStartLineY);
    EXPECT_TRUE(b.creator.finishLine.placed);
    EXPECT_EQ(b.creator.startY, 0);
    const auto& p = b.points()[100];
    EXPECT_FLOAT_EQ(p.trackT, engine::Mathf::Clamp01(p.roadCenter.y / b.creator.finishY));
}

TEST(CurveTrackCreator, TrackFractionAndThemesAlongTheRace) {
    Build b(Tutorial());
    const auto& c = b.creator;
    ASSERT_TRUE(c.startingLine.placed);
    EXPECT_EQ(*c.raceStartLineY, c.startingLine.position.y);
    EXPECT_EQ(*c.raceFinishLineY, c.finishLine.position.y);
    EXPECT_NEAR(c.startingLine.position.y, 100, 0.8f);
    EXPECT_NEAR(c.finishLine.position.y, c.finishLineY - 200, 0.8f);
    const auto* first = &c.themes[0].theme->theme;
    const auto* second = &c.themes[1].theme->theme;
    for (auto& p : b.points()) {
        ASSERT_GE(p.trackT, 0);
        ASSERT_LE(p.trackT, 1);
        if (p.roadCenter.y <= c.startY) { ASSERT_EQ(p.trackT, 0); }
        if (p.roadCenter.y >= c.finishY) { ASSERT_EQ(p.trackT, 1); }
        ASSERT_EQ(p.theme.get(), p.trackT <= c.themes[1].pos ? first : second) << p.index;
    }
    // Fewer than two theme positions: no point has a theme.
    Build none(Tutorial(), {}, [](CurveTrackCreator&) {});
    none.creator.themes.resize(1);
    none.creator.AssignTrackFractionAndThemes();
    for (auto& p : none.points()) ASSERT_FALSE(p.theme);
}

TEST(CurveTrackCreator, StressAndPowerHintsFollowTheBends) {
    Build b(Tutorial());
    const auto& p = b.points();
    const int n = int(p.size());
    // 15 / 0.8 = 18 points of look-ahead, 10 / 0.8 = 12 of rewind, 20 of power look-ahead.
    for (int i = n - 18; i < n; ++i) EXPECT_EQ(p[size_t(i)].stress, 0) << i;
    for (int i = n - 20; i < n; ++i) EXPECT_TRUE(p[size_t(i)].powerOn) << i;
    EXPECT_EQ(p.back().direction, glm::vec2(0, 0));
    float most = 0;
    int off = 0;
    for (auto& q : p) {
        most = std::max(most, q.stress);
        off += !q.powerOn;
    }
    EXPECT_GT(most, 0.3f);   // the bends are felt
    EXPECT_GT(off, 0);       // and some call for lifting off
    // Power is off exactly where the road 20 points ahead turns away by more than the dot allows.
    for (int i = 0; i + 20 < n; ++i) {
        float dot = p[size_t(i)].direction.x * p[size_t(i + 20)].direction.x +
                    p[size_t(i)].direction.y * p[size_t(i + 20)].direction.y;
        ASSERT_EQ(p[size_t(i)].powerOn, dot > 0.6f) << i;
    }
}

TEST(CurveTrackCreator, GetRoadPointFindsThePointBeforeARaceLineY) {
    Build b(Tutorial());
    const auto& p = b.points();
    EXPECT_EQ(b.creator.GetRoadPoint(-50), 0);
    float y = p[200].raceLine.y;
    EXPECT_EQ(b.creator.GetRoadPoint(y), 200);
    EXPECT_EQ(b.creator.GetRoadPoint(y - 0.01f), 199);
    EXPECT_EQ(b.creator.GetRoadPoint(glm::vec2(40, y)), 200);
    EXPECT_EQ(b.creator.GetRoadPoint(p.back().raceLine.y), 0);   // beyond the last: 0, not the last index
    EXPECT_EQ(b.creator.GetRoadPoint(1e9f), 0);
    CurveTrackCreator empty;
    EXPECT_EQ(empty.GetRoadPoint(10), 0);
}

TEST(CurveTrackCreator, GetOffSetIsOneBackwardDraw) {
    CurveTrackCreator c;
    c.ChooseEvent(ActiveDailyEvent(Tutorial()));
    RNG::Init(1);
    float d = RNG::Range(0.0f, 4.0f);
    RNG::Init(1);
    auto before = RNG::drawCount();
    glm::vec3 o = c.GetOffSet(4);
    EXPECT_EQ(RNG::drawCount() - before, 1u);
    EXPECT_EQ(o, glm::vec3(0, -d * c.data->randomMoveAmountMultiplier, 0));
    EXPECT_EQ(c.GetOffSet(0), glm::vec3(0, 0, 0));
}

TEST(CurveTrackCreator, InASceneTheWholeTrackIsBuiltInTheFirstFrame) {
    engine::testing::World world;
    auto& object = engine::GameObject::Create("Track Creator");
    auto& creator = object.AddComponent<CurveTrackCreator>();
    // Nothing chose an event before it was created: the tutorial is raced, seeded with 1.
    ASSERT_TRUE(creator.eventData);
    EXPECT_EQ(creator.eventData->eventName, "000 - Starting Rally");
    EXPECT_TRUE(creator.roadPoints.empty());
    world.Frame();
    EXPECT_EQ(creator.roadPoints.size(), 3359u);
    EXPECT_FALSE(creator.drawGizmos);   // switched off at the start of a race
    ASSERT_NE(creator.pathObject, nullptr);
    EXPECT_EQ(creator.pathObject->transform().parent(), &object.transform());
    // The same track as a creator built without a scene.
    CurveTrackCreator alone;
    alone.ChooseEvent(CurveTrackCreator::TutorialEvent());
    alone.DoBoth();
    EXPECT_EQ(RoadPointsJson(alone), RoadPointsJson(creator));
}

// A chunk keeps copies of its points without what is placed on them: every other field, the
// theme too, must come across (the dump writes them all).
TEST(CurveTrackCreator, APointWithoutItsObjectsKeepsEverythingElse) {
    Build b(Tutorial());
    size_t placed = 0, pooled = 0;
    for (const auto& p : b.points()) {
        placed += p.placeableObjects.size();
        pooled += p.placedPooledObjectData.size();
    }
    ASSERT_GT(placed, 0u);
    ASSERT_GT(pooled, 0u);
    const std::string whole = RoadPointsJson(b.creator);
    std::vector<CurveRoadPoint> bare;
    for (const auto& p : b.points()) bare.push_back(p.WithoutObjects());
    for (size_t i = 0; i < bare.size(); ++i) {
        ASSERT_TRUE(bare[i].placeableObjects.empty()) << i;
        ASSERT_TRUE(bare[i].placedPooledObjectData.empty()) << i;
        ASSERT_EQ(bare[i].theme, b.points()[i].theme) << i;
    }
    b.creator.roadPoints = std::move(bare);
    EXPECT_EQ(RoadPointsJson(b.creator), whole);
}
