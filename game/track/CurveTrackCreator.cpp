#include "game/track/CurveTrackCreator.h"

#include "game/race/hud/MiniMap.h"

#include "game/core/GameVars.h"
#include "game/core/MasterManager.h"
#include "game/core/ads/AdManager.h"
#include "game/core/ads/Analytics.h"
#include "game/core/data/DailyEventData.h"
#include "game/core/save/SaveSystem.h"
#include "game/core/util/RNG.h"
#include "game/core/util/Ulvo.h"
#include "game/race/StartingGrid.h"
#include "game/race/TrackManager.h"
#include "game/track/render/Curb.h"
#include "game/track/render/TarmacTransition.h"
#include "game/track/render/TrackRenderer.h"
#include "game/track/render/TrackTemplates.h"
#include "game/track/ThemeShare.h"

#include "engine/core/Assets.h"
#include "engine/core/Routine.h"
#include "engine/core/Templates.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <stdexcept>
#include <thread>
#include <utility>

namespace Korvella::Core {
namespace {

using engine::Mathf::Clamp;
using engine::Mathf::Clamp01;

// Below the minimum: the minimum; otherwise above the maximum: the maximum. With an inverted
// range a value at or above the minimum therefore becomes the maximum.
float ClampToRange(float v, const RangedFloat& range) {
    if (v < range.minValue) return range.minValue;
    if (v > range.maxValue) return range.maxValue;
    return v;
}

float Dot(glm::vec2 a, glm::vec2 b) { return a.x * b.x + a.y * b.y; }
float Distance(glm::vec2 a, glm::vec2 b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}
glm::vec3 V3(glm::vec2 v) { return {v.x, v.y, 0}; }

// GetOffSet's draw.
inline glm::vec3 BackwardJitter(float maximum, float multiplier) {
    float d = RNG::Range(0.0f, maximum);
    return {0, -d * multiplier, 0};
}

// The same draw taken apart for the road points, whose range is known only once the geometry
// is: the draw's fraction first, then the jitter from it as RNG.Range would have spread it.
inline float JitterFraction() { return RNG::Range(0.0f, 1.0f); }
inline glm::vec3 BackwardJitter(float fraction, float maximum, float multiplier) {
    float d = RNG::Within(0.0f, maximum, fraction);
    return {0, -d * multiplier, 0};
}

// What a road point takes from the random source, kept for its geometry.
struct RoadPointDraws {
    float distance;   // along the centre path
    float tarmacThick, fracL, fracR, roadThick, sideThick, edgeThick;
    std::array<float, 6> jitters;   // the six backward jitters' fractions
    bool hasTarmac;
};

// The x of each of a road point's twelve edge lines, left to right in pairs, for the smoothing
// to read and write back in the same order.
std::array<float*, 12> LineXs(CurveRoadPoint& p) {
    return {&p.trackPointLeft.x, &p.trackPointRight.x, &p.bollardLeft.x,   &p.bollardRight.x,
            &p.sideRoadLeft.x,   &p.sideRoadRight.x,   &p.edgeRoadLeft.x,  &p.edgeRoadRight.x,
            &p.endRoadLeft.x,    &p.endRoadRight.x,    &p.worldEdgeLeft.x, &p.worldEdgeRight.x};
}

// The middle of a point's track band, which the race line follows.
float CentreOf(const CurveRoadPoint& p) { return p.trackPointLeft.x + (p.trackPointRight.x - p.trackPointLeft.x) * 0.5f; }

// The race line's x at point i: the mean of the centres from L points before it to L - 1 after,
// those outside the track left out (its own centre when none is inside), added up in order.
float RaceLineX(const std::vector<float>& centre, int L, int i) {
    const int n = int(centre.size());
    float sum = 0;
    int count = 0;
    for (int j = i - L; j < i + L && j < n; ++j) {
        if (j < 0) continue;
        sum += centre[size_t(j)];
        ++count;
    }
    return count > 0 ? sum / float(count) : centre[size_t(i)];
}

// The race line at points [begin, end). Four points whose windows lie wholly inside the track
// are added up side by side: four independent sums, each in RaceLineX's order, so the results
// are those of one at a time.
void RaceLinesOver(std::vector<CurveRoadPoint>& roadPoints, const std::vector<float>& centre, int L, int begin, int end) {
    constexpr int kSideBySide = 4;
    const int n = int(centre.size());
    for (int i = begin; i < end; ++i) {
        if (L > 0 && i - L >= 0 && i + (kSideBySide - 1) + L <= n && i + kSideBySide <= end) {
            float sums[kSideBySide] = {};
            for (int o = 0; o < 2 * L; ++o)
                for (int q = 0; q < kSideBySide; ++q) sums[q] += centre[size_t(i + q - L + o)];
            for (int q = 0; q < kSideBySide; ++q) {
                auto& p = roadPoints[size_t(i + q)];
                p.raceLine = {sums[q] / float(2 * L), p.roadCenter.y};
            }
            i += kSideBySide - 1;
            continue;
        }
        auto& p = roadPoints[size_t(i)];
        p.raceLine = {RaceLineX(centre, L, i), p.roadCenter.y};
    }
}

// A unit vector from one race-line point to the next; zero when they coincide.
glm::vec2 DirectionTo(glm::vec2 from, glm::vec2 to) {
    glm::vec2 v = to - from;
    float mag = std::sqrt(v.x * v.x + v.y * v.y);
    return mag > 0.00001f ? glm::vec2(v.x / mag, v.y / mag) : glm::vec2(0, 0);
}

// How straight the road is at point i, from the directions 50 points either side.
float StraightnessAt(const std::vector<CurveRoadPoint>& roadPoints, size_t i) {
    return Clamp01((Dot(roadPoints[i - 50].direction, roadPoints[i + 50].direction) - 0.75f) * 4);
}

// sum[m] += row[m] for every line, written out so the sums stay in registers side by side.
template <size_t N, size_t... m>
void AddLines(std::array<float, N>& sum, const std::array<float, N>& row, std::index_sequence<m...>) {
    ((sum[m] += row[m]), ...);
}

} // namespace

ActiveDailyEvent CurveTrackCreator::TutorialEvent() {
    return ActiveDailyEvent(engine::AssetRef<DailyEventData>(tutorialEventPath));
}

void CurveTrackCreator::ChooseEvent(ActiveDailyEvent event) {
    darkMode = event.data.darkMode;
    if (event.data.worldData.empty()) throw engine::AssetError("the raced event has no world data");
    data = engine::Assets::Load<TrackCreatorData>(event.data.worldData.path());
    eventData = std::move(event);
    RNG::Init(1);
}

const DailyEvent& CurveTrackCreator::event() const {
    if (!eventData) throw std::logic_error("CurveTrackCreator: no event was chosen");
    return eventData->data;
}

void CurveTrackCreator::Awake() {
    inScene_ = true;
    RegisterTrackTemplates();   // the transitions and curbs it makes, whoever built the scene
    GameVars::sceneInitialised = false;
    GameVars::playerStartedRace = false;
    // Whoever builds the scene may already have chosen the event; else the selected island
    // level once the tutorial is done, and the tutorial until then.
    if (!eventData) {
        auto* save = Save::SaveSystem::instance.lock();
        if (save && save->saveData.completedTutorial) {
            ActiveDailyEvent event(save->GetSelectedIslandLevel());
            save->IncrementSelectIslandAttempts();
            ChooseEvent(std::move(event));
        } else {
            ChooseEvent(TutorialEvent());
        }
    }
    GameVars::eventData = eventData;
    GameVars::darkMode = darkMode;
}

void CurveTrackCreator::Start() { StartRoutine(Run()); }

engine::Routine CurveTrackCreator::Run() {
    // Frame 0: the whole track and the field, handed to the race manager.
    DoBoth();
    if (auto* renderer = trackRenderer.lock()) renderer->Calculate(roadPoints);
    if (hideGizmosOnPlay) drawGizmos = false;
    if (auto* manager = trackManager.lock())
        manager->SetUpData(roadPoints, levelData, data, raceStartLineY.value_or(startY), raceFinishLineY.value_or(finishY));
    if (auto* map = miniMap.lock()) map->DrawMiniMap(roadPoints);
    co_await engine::NextFrame{};
    // Frame 1: the per-frame components may start.
    GameVars::sceneInitialised = true;
    if (GameVars::selectedEvent == 2)
        if (auto* analytics = Analytics::instance.lock()) analytics->LogFTUEStep(4);   // "startedNextRace"
    if (!GameVars::inMenu)
        if (auto* ads = AdManager::instance.lock()) ads->ShowBanner(false);
}

void CurveTrackCreator::DoBoth() {
    const DailyEvent& e = event();
    if (e.levelData.empty()) throw engine::AssetError("the raced event has no level data");
    levelData = engine::Assets::Load<LevelData>(e.levelData.path());
    if (!data) data = engine::Assets::Load<TrackCreatorData>(e.worldData.path());
    themes = darkMode ? data->darkThemes : data->lightThemes;
    engine::WorkerPool::Shared().Wake();   // the road points' first loop opens after the control points are drawn
    CreatePathPoints();
    DoRenderData(true);
}

void CurveTrackCreator::CreatePath() {
    CreatePathPoints();
    pathComponent = BezierPath(pathList);
}

void CurveTrackCreator::CreatePathPoints() {
    const DailyEvent& e = event();
    const LevelData& level = *levelData;
    if (inScene_) {
        if (pathObject) engine::GameObject::DestroyImmediate(pathObject);
        pathObject = &engine::GameObject::Create("Path", &transform());
    }

    pathList = {{0, 0}};
    RNG::Value();   // drawn and not used
    float s = level.startTrackTrackLength;
    pathList.push_back({0, s / 2});
    pathList.push_back({0, s});

    float a = 0, sum = 0;
    while (sum < e.trackLength) {
        float step = e.stepSize.GetValue();
        float inner = level.innerStepSize.GetValue();
        pathList.push_back(pathList.back() + Ulvo::GetVector2(a + 90, step));
        float turn = e.maxTurnAmount.GetValue();
        if (RNG::Value() < 0.5f) turn = -turn;
        if (a + turn > 45 || a + turn < -45) turn = -turn;
        a = Clamp(a + turn, -55.0f, 55.0f);
        glm::vec2 segment = Ulvo::GetVector2(a + 90, inner);
        pathList.push_back(pathList.back() + segment);
        pathList.push_back(pathList.back() + segment);
        float added = step + 2 * inner;
        if (!(added > 0)) break;   // lengths of zero would never reach the track length
        sum += added;
    }

    glm::vec2 last = pathList.back();
    float e0 = last.y, end = level.endTrackTrackLength;
    pathList.push_back({last.x, e0 + end / 2});
    pathList.push_back({last.x, e0 + end});
    finishLineY = e0 + end;
    pathList.push_back({last.x, e0 + end + 1000});   // run-out beyond the race
}

void CurveTrackCreator::DoRenderData() { DoRenderData(false); }

void CurveTrackCreator::DoRenderData(bool flattenPath) {
    engine::WorkerPool& pool = engine::WorkerPool::Shared();
    CleanUp();                    // 0
    std::vector<glm::vec2> roughness;
    BuildRoadPoints(pool, flattenPath, &roughness);   // 1, 2 and the draws of 4
    std::vector<float> centres;
    SmoothRoadPoints(pool, &roughness, &centres);     // 3 and 4
    CalculateRaceLineAndDirections(pool, centres);    // 5, 6
    PlaceLines();                 // 8
    AssignTrackFractionAndThemes(pool, true, true);   // 9, 7 and 21: the stages between read no depth
    if (!noObjects) {
        PlaceObstacles();         // 10
        if (levelData->doTrackObjects) PlaceTrackObjects();   // 11
        LinkPlacedObjects();      // 12
        PlacePooledObjects();     // 13
    }
    // 14 to 18: the transitions' draws first. Then this thread makes the transitions and curbs,
    // which draw nothing, while a helper makes the crowd's draws, the next in the stream, and
    // another works out the stress and power hints, which draw nothing and which none of the
    // others reads. More helpers work out the curbs' lines, which only read the road points,
    // as soon as the curbs are made (the crowd's draws take longer than making them). Then the
    // crowd's people are worked out over the pool. (CleanUp emptied their lists.)
    const std::vector<TransitionSwitch> switches = DrawTarmacTransitions();
    std::vector<CurbRun> curbs;
    std::atomic<bool> curbsMade{false};
    auto initCurbs = [&](size_t part, size_t parts) {
        while (!curbsMade.load(std::memory_order_acquire)) std::this_thread::yield();
        for (size_t i = part; i < curbs.size(); i += parts)
            curbs[i].curb->Init(roadPoints, curbs[i].from, curbs[i].to, curbs[i].left);
    };
    CrowdDraws crowd;
    pool.Alongside(
        [&] {
            struct Made {   // also when making them fails: the parts waiting for them end
                std::atomic<bool>& flag;
                ~Made() { flag.store(true, std::memory_order_release); }
            } made{curbsMade};
            MakeTarmacTransitions(switches);
            curbs = MakeCurbs();
        },
        {[&] { crowd = DrawCrowd(); },
         [&] {
             CalculateStress();            // 14
             ShiftStressAndPowerHints();   // 15
         },
         [&] { initCurbs(0, 4); }, [&] { initCurbs(1, 4); }, [&] { initCurbs(2, 4); }, [&] { initCurbs(3, 4); }});
    SpreadCrowd(crowd, pool);
    PlaceCoins();                 // 19
    if (player) StartingGrid::Place(*this);   // 20: the field of cars
}

void CurveTrackCreator::PlaceTarmacTransitions() {
    spawnedTarmacTransitions.clear();
    MakeTarmacTransitions(DrawTarmacTransitions());
}

std::vector<CurveTrackCreator::TransitionSwitch> CurveTrackCreator::DrawTarmacTransitions() const {
    std::vector<TransitionSwitch> switches;
    if (roadPoints.empty()) return switches;
    bool state = roadPoints[0].hasTarmac;
    for (size_t i = 0; i < roadPoints.size(); ++i) {
        if (roadPoints[i].hasTarmac == state) continue;
        state = roadPoints[i].hasTarmac;
        switches.push_back({i, &MasterManager::GameData().GetTarmacTransition()});
    }
    return switches;
}

void CurveTrackCreator::MakeTarmacTransitions(const std::vector<TransitionSwitch>& switches) {
    if (!inScene_) return;
    std::map<std::string, engine::Template> templates;   // fetched once a name, not once a switch
    for (const TransitionSwitch& at : switches) {
        const std::string& name = *at.name;
        auto known = templates.find(name);
        if (known == templates.end()) known = templates.emplace(name, engine::Templates::Get(name)).first;
        auto& object = engine::GameObject::Instantiate(known->second, &transform(), name);
        const size_t tarmacSide = roadPoints[at.point].hasTarmac ? at.point : at.point - 1;   // of the seam
        if (auto* transition = object.GetComponent<TarmacTransition>()) transition->Init(roadPoints[tarmacSide]);
        spawnedTarmacTransitions.push_back(&object);
    }
}

void CurveTrackCreator::PlaceCurbs(engine::WorkerPool& pool) {
    spawnedCurbs.clear();
    InitCurbs(MakeCurbs(), pool);
}

std::vector<CurveTrackCreator::CurbRun> CurveTrackCreator::MakeCurbs() {
    std::vector<CurbRun> runs;
    if (!event().hasTarmac || !inScene_) return runs;
    const int n = int(roadPoints.size());
    const std::string& name = MasterManager::GameData().curb;
    std::optional<engine::Template> curbTemplate;   // fetched at the first run, not once a curb
    for (int s = 0; s < n; ++s) {
        if (!roadPoints[size_t(s)].hasTarmac || (s > 0 && roadPoints[size_t(s - 1)].hasTarmac)) continue;
        int e = s + 1;
        while (e < n && roadPoints[size_t(e)].hasTarmac) ++e;
        if (e == n) e = n - 1;   // a run to the end of the track stops at the last point
        if (!curbTemplate) curbTemplate = engine::Templates::Get(name);
        for (bool left : {true, false}) {
            auto& object = engine::GameObject::Instantiate(*curbTemplate, &transform(), name);
            if (auto* curb = object.GetComponent<Curb>()) runs.push_back({curb, s, e, left});
            spawnedCurbs.push_back(&object);
        }
    }
    return runs;
}

void CurveTrackCreator::InitCurbs(const std::vector<CurbRun>& runs, engine::WorkerPool& pool) const {
    // Each curb's line and material only read the road points.
    pool.Run(int(runs.size()), [&](int i) {
        const CurbRun& run = runs[size_t(i)];
        run.curb->Init(roadPoints, run.from, run.to, run.left);
    });
}

int CurveTrackCreator::GetRoadPoint(float y) const {
    for (size_t i = 0; i + 1 < roadPoints.size(); ++i)
        if (roadPoints[i + 1].raceLine.y > y) return int(i);
    return 0;
}

glm::vec3 CurveTrackCreator::GetOffSet(float maximum) const { return BackwardJitter(maximum, data->randomMoveAmountMultiplier); }

void CurveTrackCreator::CleanUp() {
    for (auto* o : spawnedTarmacTransitions)
        if (o) engine::GameObject::DestroyImmediate(o);
    for (auto* o : spawnedCurbs)
        if (o) engine::GameObject::DestroyImmediate(o);
    spawnedTarmacTransitions.clear();
    spawnedCurbs.clear();
    placedObjects.clear();
    crowdPeople.clear();
    roadPoints = {};
    startingLine = {};
    finishLine = {};
    raceStartLineY.reset();
    raceFinishLineY.reset();
    startY = finishY = span = 0;
}

void CurveTrackCreator::BuildRoadPoints(engine::WorkerPool& pool) { BuildRoadPoints(pool, false, nullptr); }

void CurveTrackCreator::BuildRoadPoints(engine::WorkerPool& pool, bool flattenPath, std::vector<glm::vec2>* roughness) {
    const DailyEvent& e = event();
    const LevelData& level = *levelData;
    const TrackCreatorData& world = *data;
    const BezierPath& path = pathComponent;

    // Stage 1: initial widths and the first tarmac switch.
    float roadThick = e.roadThickness.maxValue;
    float sideThick = level.sideRoadThickness.maxValue;
    float edgeThick = level.edgeRoadThickness.maxValue;
    float tarmacThick = level.tarmacThickness.GetValue();
    float toggleAt = level.startingLineStartAt + RNG::Range(7.5f, 12.0f);
    float fracL = 0.1f, fracR = 0.1f;
    float d = 0, run = 0;
    bool inRun = true;

    // The path's length ends the draws. With the path still to flatten, a helper flattens it
    // while the draws go as far as it is sure to reach: a curve through the control points is no
    // shorter than the lines between them. That bound is taken in double and shortened by more
    // than the float sums along the polyline can lose, so every point drawn before the length is
    // known is one the length asks for too.
    std::atomic<bool> lengthKnown{!flattenPath};
    float length = flattenPath ? 0 : path.length();
    float reach = length;
    float sizeFrom = length;   // what the points' count is first guessed from
    if (flattenPath) {
        double lines = 0;
        for (size_t i = 1; i < pathList.size(); ++i) lines += glm::length(glm::dvec2(pathList[i] - pathList[i - 1]));
        // The polyline has at most 2.2 x lines / resolution vertices and one more a control
        // point; its length is a float sum over them, which rounds each addition by at most half
        // an epsilon of the sum. Four times the epsilon a vertex is taken off, and 1% besides.
        const double vertices = 2.2 * lines / BezierPath::resolution + double(pathList.size()) + 2;
        const double slack = 0.01 + 4 * vertices * double(std::numeric_limits<float>::epsilon());
        reach = slack < 1 ? float(lines * (1 - slack)) : 0;
        sizeFrom = float(lines);
    } else if (!(length > 0)) {
        return;
    }
    const float c = level.tarmacThicknessChange, b = world.bollardChangeAmount, t = level.tarmacChangeAmount;
    const float r = level.roadThicknessChange, s = level.sideRoadThicknessChange, ed = level.edgeRoadThicknessChange;

    // First every draw, in the stream's order: none of them depends on the geometry (a jitter
    // draws its fraction whatever its range), so the geometry can then be worked out point by
    // point on any thread. While this thread draws, a helper makes the points, as many as the
    // mean step gives and a little over: thousands of them are a pass over fresh memory as
    // long as the draws. Their count is put right once the draws are done.
    const RangedFloat& segment = world.roadSegmentSize;
    const float meanStep = segment.rangeOrFixed == RangeOrFixed::Range ? (segment.minValue + segment.maxValue) / 2 : segment.fixedValue;
    const size_t first = roadPoints.size();
    const size_t expected = meanStep > 0 && sizeFrom > 0 ? size_t(sizeFrom / meanStep * 1.02f) + 8 : 0;
    std::vector<RoadPointDraws> draws;
    draws.reserve(expected);
    auto drawPoint = [&] {
        RoadPointDraws& q = draws.emplace_back();
        tarmacThick += RNG::Range(-c, c);
        tarmacThick = ClampToRange(tarmacThick, level.tarmacThickness);
        fracL += RNG::Range(-b, b);
        fracR += RNG::Range(-b, b);
        fracL = Clamp(fracL, 0.1f, 0.3f);
        fracR = Clamp(fracR, 0.1f, 0.3f);
        RNG::Range(-t, t);   // drawn and not used
        roadThick += RNG::Range(-r, r);
        roadThick = ClampToRange(roadThick, e.roadThickness);
        if (thinTrack) roadThick = 1.5f;
        sideThick += RNG::Range(-s, s);
        sideThick = ClampToRange(sideThick, level.sideRoadThickness);
        edgeThick += RNG::Range(-ed, ed);
        edgeThick = ClampToRange(edgeThick, level.edgeRoadThickness);
        float step = segment.GetValue();
        d += step;
        for (float& f : q.jitters) f = JitterFraction();

        run += step;
        if (run >= toggleAt) {
            toggleAt = inRun ? e.tarmacGapLength.GetValue() : e.tarmacLength.GetValue();
            inRun = !inRun;
            run = 0;
        }
        q.distance = d;
        q.tarmacThick = tarmacThick;
        q.fracL = fracL;
        q.fracR = fracR;
        q.roadThick = roadThick;
        q.sideThick = sideThick;
        q.edgeThick = edgeThick;
        q.hasTarmac = e.fullTarmac || (inRun && e.hasTarmac);
    };
    const std::function<void()> drawAhead = [&] {
        if (!(reach > 0)) return;
        float limit = reach;   // the length, once it is seen known at the bound
        do {
            drawPoint();
            if (d >= limit && lengthKnown.load(std::memory_order_acquire)) limit = length;
        } while (d < limit);
    };
    const std::function<void()> makePoints = [&] { roadPoints.resize(first + expected); };
    if (flattenPath)
        pool.Alongside(drawAhead, {[&] {
                                       pathComponent = BezierPath(pathList);
                                       length = pathComponent.length();
                                       lengthKnown.store(true, std::memory_order_release);
                                   },
                                   makePoints});
    else
        pool.Alongside(drawAhead, makePoints);
    // The rest of the draws, once the length is known: none when the draws above saw it.
    if (!(length > 0)) {   // a path flattened to nothing
        roadPoints.resize(first);
        return;
    }
    while (draws.empty() || d < length) drawPoint();
    if (roughness) {
        // Stage 4's draws come next in the stream: two at each dirt point, in the points' order.
        roughness->assign(first + draws.size(), glm::vec2(0));
        auto roughen = [&](size_t i, bool hasTarmac) {
            if (hasTarmac) return;
            const float left = RNG::Range(0.5f, 0.95f);
            (*roughness)[i] = {left, RNG::Range(0.5f, 0.95f)};
        };
        for (size_t i = 0; i < first; ++i) roughen(i, roadPoints[i].hasTarmac);
        for (size_t i = 0; i < draws.size(); ++i) roughen(first + i, draws[i].hasTarmac);
    }

    // Then the geometry, spread over the pool: each point is worked out from its own draws and
    // the path, and written to its own slot.
    const int lookPoints = world.averageLookAheadPoints;
    const float lookDistance = world.averageLookAheadDistance;
    const float jitterScale = world.randomMoveAmountMultiplier;
    const float worldEdge = level.worldEdgeSize;
    const glm::vec2 leftUnit = Ulvo::GetVector2(180, 1), rightUnit = Ulvo::GetVector2(0, 1);
    roadPoints.resize(first + draws.size());
    const std::vector<float>& cumulative = path.cumulativeLengths();
    pool.ForRange(draws.size(), 128, [&](size_t begin, size_t end) {
        // The jitter reads the point before's centre y; a slice works out the one before its
        // first point again (the same query gives the same point).
        float previousY = 0;
        if (begin > 0) previousY = path.GetPointAtDistance(draws[begin - 1].distance).y;
        else if (first > 0) previousY = roadPoints[first - 1].roadCenter.y;
        // Where the look-ahead sums start searching; the sums do not depend on it.
        const float lookFrom = draws[begin].distance + lookDistance * float(-lookPoints);
        size_t sampleHint = size_t(std::upper_bound(cumulative.begin(), cumulative.end(), lookFrom) - cumulative.begin());
        sampleHint = sampleHint > 0 ? sampleHint - 1 : 0;

        for (size_t i = begin; i < end; ++i) {
            const RoadPointDraws& q = draws[i];
            glm::vec2 P, N;
            path.GetPointAndNormalAtDistance(q.distance, P, N);

            CurveRoadPoint& p = roadPoints[first + i];
            p.roadCenter = P;
            p.index = int(first + i);
            float jitter = first + i < 3 ? 0.0f : (P.y - previousY) * 0.25f;
            previousY = P.y;
            float widen = Clamp01(1 - N.x) * 5;
            float half = (q.roadThick + widen) / 2;

            // Ulvo.GetVector2(180, length) and (0, length), with the two unit vectors worked out once.
            p.sideRoadLeft = V3(P + leftUnit * half);
            p.sideRoadRight = V3(P + rightUnit * half);
            p.edgeRoadLeft = p.sideRoadLeft + V3(leftUnit * q.sideThick);
            p.edgeRoadRight = p.sideRoadRight + V3(rightUnit * q.sideThick);
            p.endRoadLeft = p.edgeRoadLeft + V3(leftUnit * q.edgeThick);
            p.endRoadRight = p.edgeRoadRight + V3(rightUnit * q.edgeThick);

            // The track band follows a smoothed path, the road the raw one.
            float m = path.SumOfXAt(q.distance, lookDistance, -lookPoints, lookPoints, sampleHint);
            m /= float(2 * lookPoints);
            p.trackPointLeft = {m - (q.tarmacThick + widen), P.y, 0};
            p.trackPointRight = {m + q.tarmacThick + widen, P.y, 0};
            p.trackPointLeft.x = std::max(p.trackPointLeft.x, p.sideRoadLeft.x + 0.3f);
            p.trackPointRight.x = std::min(p.trackPointRight.x, p.sideRoadRight.x - 0.3f);

            glm::vec2 tl(p.trackPointLeft), tr(p.trackPointRight);
            p.bollardLeft = tl + (glm::vec2(p.endRoadLeft) - tl) * Clamp01(q.fracL);
            p.bollardRight = tr + (glm::vec2(p.endRoadRight) - tr) * Clamp01(q.fracR);

            p.sideRoadLeft += BackwardJitter(q.jitters[0], jitter, jitterScale);
            p.sideRoadRight += BackwardJitter(q.jitters[1], jitter, jitterScale);
            p.edgeRoadLeft += BackwardJitter(q.jitters[2], jitter, jitterScale);
            p.edgeRoadRight += BackwardJitter(q.jitters[3], jitter, jitterScale);
            p.endRoadLeft += BackwardJitter(q.jitters[4], jitter, jitterScale);
            p.endRoadRight += BackwardJitter(q.jitters[5], jitter, jitterScale);

            p.hasTarmac = q.hasTarmac;
            p.worldEdgeLeft = p.endRoadLeft - glm::vec3(worldEdge, 0, 0);
            p.worldEdgeRight = p.endRoadRight + glm::vec3(worldEdge, 0, 0);
            p.normal = N;
        }
    });
}

void CurveTrackCreator::SmoothRoadPoints(engine::WorkerPool& pool) { SmoothRoadPoints(pool, nullptr, nullptr); }

void CurveTrackCreator::SmoothRoadPoints(engine::WorkerPool& pool, const std::vector<glm::vec2>* roughness,
                                         std::vector<float>* centres) {
    // Each point's x becomes the mean of its own and the next k - 1 points' original x, for the
    // twelve lines at once. The twelve sums are independent, each added up in its own order, so
    // working them side by side changes no result and keeps the processor busy. The original x
    // are copied out first, so each point's mean reads only the copy and the points can be
    // worked out in any order, over the pool.
    constexpr size_t kLines = 12;
    using Lines = std::array<float, kLines>;
    const size_t k = size_t(std::max(data->trackSmoothingCount, 1));   // 1 or more, checked at load
    const size_t n = roadPoints.size();
    std::vector<Lines> x(n);
    pool.ForRange(n, 256, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            const auto xs = LineXs(roadPoints[i]);
            for (size_t m = 0; m < kLines; ++m) x[i][m] = *xs[m];
        }
    });
    // Then, with the roughness given, stage 4 at every point once it is smoothed (the last k
    // are not), and the band's centre after it.
    const size_t smoothed = n > k ? n - k : 0;
    if (centres) centres->resize(n);
    pool.ForRange(roughness || centres ? n : smoothed, 64, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            CurveRoadPoint& p = roadPoints[i];
            if (i < smoothed) {
                Lines sum{};
                for (size_t j = i; j < i + k; ++j) AddLines(sum, x[j], std::make_index_sequence<kLines>{});
                for (float& v : sum) v /= float(k);
                const auto xs = LineXs(p);
                for (size_t m = 0; m < kLines; ++m) *xs[m] = sum[m];
            }
            if (roughness && i < roughness->size() && !p.hasTarmac) {
                p.trackPointLeft.x += (*roughness)[i].x;
                p.trackPointRight.x -= (*roughness)[i].y;
            }
            if (centres) (*centres)[i] = CentreOf(p);
        }
    });
}

void CurveTrackCreator::RoughenDirtEdges() {
    for (auto& p : roadPoints) {
        if (p.hasTarmac) continue;
        p.trackPointLeft.x += RNG::Range(0.5f, 0.95f);
        p.trackPointRight.x -= RNG::Range(0.5f, 0.95f);
    }
}

void CurveTrackCreator::CalculateRaceLine() {
    std::vector<float> centre(roadPoints.size());
    for (size_t i = 0; i < roadPoints.size(); ++i) centre[i] = CentreOf(roadPoints[i]);
    RaceLinesOver(roadPoints, centre, data->raceLineLookAhead, 0, int(roadPoints.size()));
}

void CurveTrackCreator::CalculateDirections() {
    for (size_t i = 0; i + 1 < roadPoints.size(); ++i)
        roadPoints[i].direction = DirectionTo(roadPoints[i].raceLine, roadPoints[i + 1].raceLine);
}

void CurveTrackCreator::CalculateStraightness() {
    const size_t n = roadPoints.size();
    if (n < 101) return;
    for (size_t i = 50; i < n - 50; ++i) roadPoints[i].straightValue = StraightnessAt(roadPoints, i);
}

void CurveTrackCreator::CalculateRaceLineAndDirections(engine::WorkerPool& pool, const std::vector<float>& centres) {
    const int n = int(roadPoints.size());
    const int L = data->raceLineLookAhead;
    pool.ForRange(size_t(n), 64, [&](size_t begin, size_t end) {
        RaceLinesOver(roadPoints, centres, L, int(begin), int(end));
        // A direction looks one point on: the slice's last to the next slice's first, whose
        // race line is worked out here too, the same sum as there.
        for (size_t i = begin; i + 1 < end; ++i)
            roadPoints[i].direction = DirectionTo(roadPoints[i].raceLine, roadPoints[i + 1].raceLine);
        if (end < size_t(n)) {
            const glm::vec2 next{RaceLineX(centres, L, int(end)), roadPoints[end].roadCenter.y};
            roadPoints[end - 1].direction = DirectionTo(roadPoints[end - 1].raceLine, next);
        }
    });
}

void CurveTrackCreator::PlaceLines() {
    auto place = [&](float fromY, LineSprite& line, std::optional<float>& raceY) -> glm::vec3 {
        for (auto& p : roadPoints) {
            if (p.raceLine.y < fromY) continue;
            line.placed = true;
            line.size = {p.trackPointRight.x - p.trackPointLeft.x, 0.4f};
            line.position = (p.trackPointLeft + p.trackPointRight) * 0.5f;
            raceY = line.position.y;
            return line.position;
        }
        return {0, 0, 0};   // not found
    };
    glm::vec3 start = place(levelData->startingLineStartAt, startingLine, raceStartLineY);
    glm::vec3 finish = place(finishLineY - levelData->endTrackTrackLength, finishLine, raceFinishLineY);
    startY = start.y;
    finishY = finish.y;
    span = finishY - startY;
}

void CurveTrackCreator::AssignTrackFractionAndThemes(engine::WorkerPool& pool) {
    AssignTrackFractionAndThemes(pool, false, false);
}

void CurveTrackCreator::AssignTrackFractionAndThemes(engine::WorkerPool& pool, bool setDepths, bool straightness) {
    // Resolve each theme once; every point of a stretch shares its theme.
    std::vector<std::shared_ptr<const TrackThemeData>> resolved;
    for (auto& pos : themes) {
        auto asset = engine::Assets::Load<TrackTheme>(pos.theme.path());
        resolved.emplace_back(asset, &asset->theme);
    }
    // Slices of points over the pool, each point's theme taken through a share of the slice's
    // own (ThemeShare), so the threads do not contend for the count of the theme's one share.
    const size_t n = roadPoints.size();
    const bool straight = straightness && n >= 101;   // the directions 50 points either side
    pool.ForRange(n, 256, [&](size_t begin, size_t end) {
        ThemeShare share;
        for (size_t i = begin; i < end; ++i) {
            CurveRoadPoint& p = roadPoints[i];
            if (straight && i >= 50 && i < n - 50) p.straightValue = StraightnessAt(roadPoints, i);
            p.trackT = startY == finishY ? 0.0f : Clamp01((p.roadCenter.y - startY) / span);
            p.theme = nullptr;
            for (size_t k = 0; k + 1 < themes.size(); ++k) {
                if (p.trackT <= themes[k + 1].pos) {
                    // Themes are never blended (TrackThemeData.Lerp returns the first).
                    p.theme = share.Of(resolved[k]);
                    break;
                }
            }
            if (setDepths) p.SetDepth();
        }
    });
}

void CurveTrackCreator::CalculateStress() {
    const int n = int(roadPoints.size());
    const int k = engine::Mathf::FloorToInt(data->stressLookAhead / data->roadSegmentSize.maxValue);
    const float maxDistance = data->maxStressDistance;
    for (int i = 0; i < n - k; ++i) {
        auto& p = roadPoints[size_t(i)];
        const auto& q = roadPoints[size_t(i + k)];
        float a = Clamp01((Dot(p.direction, q.direction) - 0.7f) / 0.3f);
        float L = Distance(p.raceLine, q.raceLine);
        float dev = Distance(p.raceLine + p.direction * L, q.raceLine);
        float b = maxDistance == 0 ? 0.0f : Clamp01(dev / maxDistance);
        p.stress = Clamp01(((1 - a) + b) * 0.5f);
    }
}

void CurveTrackCreator::ShiftStressAndPowerHints() {
    const int n = int(roadPoints.size());
    const int k2 = engine::Mathf::FloorToInt(data->stressRewind / data->roadSegmentSize.maxValue);
    for (int i = 0; i < n - k2; ++i) roadPoints[size_t(i)].stress = roadPoints[size_t(i + k2)].stress;
    const int P = data->autoDrivePowerLookAhead;
    for (int i = 0; i < n - P; ++i)
        roadPoints[size_t(i)].powerOn =
            Dot(roadPoints[size_t(i)].direction, roadPoints[size_t(i + P)].direction) > data->autoDrivePowerOnDot;
}

void CurveTrackCreator::SetDepths(engine::WorkerPool& pool) {
    pool.ForRange(roadPoints.size(), 512, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) roadPoints[i].SetDepth();
    });
}

} // namespace Korvella::Core
