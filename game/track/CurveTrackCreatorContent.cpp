// The track creator's content stages: what stands on the track (obstacles, checkpoints,
// decoration), the pooled decoration, the crowd and the coins. Objects are only recorded on
// the road points here; their chunk makes them when it is streamed in.
#include "game/track/CurveTrackCreator.h"

#include "game/core/GameVars.h"
#include "game/core/MasterManager.h"
#include "game/core/data/DailyEventData.h"
#include "game/core/dev/GameTests.h"
#include "game/core/save/SaveSystem.h"
#include "game/core/util/RNG.h"
#include "game/core/util/RangedFloat.h"
#include "game/core/util/Ulvo.h"
#include "game/track/RoadPointFinder.h"
#include "game/track/TrackObjectList.h"
#include "game/track/TrackPlaceableObjectData.h"

#include "engine/core/Assets.h"
#include "engine/core/WorkerPool.h"
#include "engine/platform/Platform.h"

#include <algorithm>
#include <cmath>

namespace Korvella::Core {
namespace {

// Averages the two edges of the track band. Obstacles, the finish checkpoint and coin patterns are
// all laid out from this point, not from roadCenter.
glm::vec2 BandMidpoint(const CurveRoadPoint& p) {
    return {(p.trackPointLeft.x + p.trackPointRight.x) / 2, (p.trackPointLeft.y + p.trackPointRight.y) / 2};
}

// Left squared so that the clearance test can compare it with a squared reach and needs no square
// root.
float DistanceSquared(glm::vec2 a, glm::vec2 b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

} // namespace

// Finds a free spot by drawing road points at random and rejecting those that break the rule, for
// at most 100 tries. The fractions become point indices: with 1000 points, 0.25 to 0.5 searches
// from 250 up to but not including 500. A spot found is not reserved here; the caller has to add
// it to placedObjects if later searches are to avoid it.
bool CurveTrackCreator::GetPlaceableObjectPos(float radius, float fromT, float toT, PlaceableSurface surface,
                                              PlaceableTrackType track, bool onlyOnStraight, glm::vec2& position,
                                              int& roadPointIndex) const {
    const int n = int(roadPoints.size());
    const int from = engine::Mathf::FloorToInt(float(n) * fromT), to = engine::Mathf::FloorToInt(float(n) * toT);
    for (int attempt = 0; attempt < 100; ++attempt) {
        int idx = RNG::Range(from, to);
        roadPointIndex = idx;
        if (idx < 0 || idx >= n) continue;   // a range at the very end of the track has no point
        const CurveRoadPoint& point = roadPoints[size_t(idx)];
        if (onlyOnStraight && point.straightValue < 0.95f) continue;
        if (track == PlaceableTrackType::DirtTrack && point.hasTarmac) continue;
        if (track == PlaceableTrackType::Tarmac && !point.hasTarmac) continue;
        // Drawn only after the point has passed the straightness and tarmac filters, so a rejected
        // point uses up no surface draw. Moving it changes the random sequence of everything
        // placed later.
        glm::vec2 p = point.GetRandomPointOnSurface(surface);
        bool clear = true;
        for (const auto& placed : placedObjects) {
            float reach = radius + placed->radius;
            // The comparison is strict, so circles may touch: radii 0.5 and 1 give a reach of 1.5,
            // and a distance of exactly 1.5 is accepted.
            if (DistanceSquared(p, placed->pos) < reach * reach) {
                clear = false;
                break;
            }
        }
        if (!clear) continue;
        position = p;
        return true;
    }
    // A failed try may have left its index in roadPointIndex, so both outputs are reset before
    // reporting failure.
    position = {0, 0};
    roadPointIndex = -1;
    return false;
}

// Starts placedObjects afresh, so it has to run before PlaceTrackObjects, which appends to the
// list and keeps clear of what is in it. Obstacles are not tested against each other; they stand
// where the event's spacing puts them.
void CurveTrackCreator::PlaceObstacles() {
    placedObjects.clear();
    const GameData& gameData = MasterManager::GameData();
    const int worldId = int(data->worldID);
    const DailyEvent& e = event();

    // One obstacle of a type at road point idx, turned along the track; false when the type has no template.
    auto place = [&](ObstacleType type, int idx) -> std::shared_ptr<PlacedObject> {
        const engine::AssetRef<PlaceableObstacle>* ref = nullptr;
        if (!gameData.GetObstacle(worldId, type, TrackPlacement::Center, ref)) return nullptr;
        const PlaceableObstacle& obstacle = ref->Get();
        const CurveRoadPoint& point = roadPoints[size_t(idx)];
        auto placed = std::make_shared<PlacedObject>();
        placed->roadPointIndex = idx;
        // The anchor shifts the obstacle along the x axis, not at right angles to the road's
        // direction.
        placed->pos = BandMidpoint(point) + glm::vec2(obstacle.GetOffset(TrackPlacement::Center), 0);
        placed->placement = TrackPlacement::Center;
        placed->doesWarning = true;
        placed->obj = ref->path();
        placed->radius = obstacle.radius;
        placed->rotation = obstacle.rotationInit + Ulvo::AngleOf(point.direction) +
                           RNG::Range(-obstacle.rotationVariation, obstacle.rotationVariation);
        placedObjects.push_back(placed);
        return placed;
    };
    // Comes after the clear, so a track without points ends with an empty list; everything below
    // indexes roadPoints and needs at least one.
    if (roadPoints.empty()) return;
    const RoadPointFinder finder(roadPoints);

    // 1. Obstacles, evenly spread between the lines.
    std::vector<ObstacleType> obstacles = e.GetObstacleList();
    // Dividing by the count plus one keeps obstacles off both ends: two obstacles on a span of 900
    // stand 300 and 600 past startY. A type without a template is skipped and leaves its slot
    // empty.
    for (size_t i = 0; i < obstacles.size(); ++i)
        place(obstacles[i], finder.Find(startY + span / float(obstacles.size() + 1) * float(i + 1)));
    // 2. Fixed obstacles at their fractions of the race.
    for (const auto& fixed : e.fixedObstacles)
        place(fixed->type, finder.Find(startY + span * engine::Mathf::Clamp01(fixed->trackT)));
    // 3. Checkpoints, spread like the obstacles; the first one also stands on the finish line.
    std::vector<ObstacleType> checkpoints = e.GetCheckpointList();
    for (size_t i = 0; i < checkpoints.size(); ++i) {
        auto first = place(checkpoints[i], finder.Find(startY + span / float(checkpoints.size() + 1) * float(i + 1)));
        // Only the first entry can give the finish its gate, and only if that entry had a
        // template.
        if (i != 0 || !first) continue;
        // A separate copy, so moving it to the finish leaves the first checkpoint in place. It
        // keeps the template, radius and warning, but stands on the band's midpoint without the
        // anchor offset and is not turned along the track.
        auto finish = std::make_shared<PlacedObject>(*first);
        finish->roadPointIndex = finder.Find(finishY);
        finish->pos = BandMidpoint(roadPoints[size_t(finish->roadPointIndex)]);
        finish->rotation = 0;
        placedObjects.push_back(finish);
    }
}

// Picks one of the remaining rules at random for each object, so rules interleave instead of the
// first one taking all the room. Works on deep copies because the counts are used up while
// placing.
void CurveTrackCreator::PlaceTrackObjects() {
    if (data->trackObjectList.empty()) return;
    std::vector<TrackObjectData> rules;
    for (const auto& rule : data->trackObjectList->objectList) rules.push_back(rule.DeepCopy());
    int failures = 0;
    while (!rules.empty()) {
        int r = RNG::Range(0, int(rules.size()));
        TrackObjectData& rule = rules[size_t(r)];
        auto look = engine::Assets::Load<TrackPlaceableObjectData>(rule.obj);
        glm::vec2 position;
        int idx = -1;
        if (GetPlaceableObjectPos(look->radius, rule.fromT, rule.toT, rule.surface, rule.track, rule.onlyOnStraight,
                                  position, idx)) {
            auto placed = std::make_shared<PlacedObject>();
            placed->obj = rule.obj;
            placed->pos = position;
            placed->roadPointIndex = idx;
            // The radius is stored with the object because later searches, for any rule, read it
            // to keep their distance.
            placed->radius = look->radius;
            placed->rotation = look->rotationInit + Ulvo::AngleOf(roadPoints[size_t(idx)].direction) +
                               RNG::Range(-look->rotationVariation, look->rotationVariation);
            placed->placement = TrackPlacement::Center;
            placed->doesWarning = false;
            placedObjects.push_back(placed);
            // Erasing ends the life of the rule reference, so nothing may use it after this line.
            if (--rule.count == 0) rules.erase(rules.begin() + r);
        } else if (++failures > 200) {
            break;
        }
    }
}

// Runs once, after obstacles and track objects are both placed: it appends without clearing, so a
// second call would record every object twice.
void CurveTrackCreator::LinkPlacedObjects() {
    for (const auto& placed : placedObjects) roadPoints[size_t(placed->roadPointIndex)].placeableObjects.push_back(placed);
}

// Works like PlaceTrackObjects but records straight onto the road points. Pooled decoration
// therefore keeps clear of the objects in placedObjects, which must be filled first, but not of
// other decoration.
void CurveTrackCreator::PlacePooledObjects() {
    std::vector<TrackPooledObjectData> rules;
    for (const auto& rule : data->objectList) rules.push_back(rule.DeepCopy());
    int attempts = 0;
    while (!rules.empty()) {
        int r = RNG::Range(0, int(rules.size()));
        TrackPooledObjectData& rule = rules[size_t(r)];
        glm::vec2 position;
        int idx = -1;
        bool found = GetPlaceableObjectPos(0.5f, rule.fromT, rule.toT, rule.surface, rule.track, false, position, idx);
        // Counts successes as well as failures and is tested before the result is used, so at most
        // 2000 objects are placed however large the counts are.
        if (++attempts >= 2001) break;
        if (!found) continue;
        roadPoints[size_t(idx)].placedPooledObjectData.push_back({rule.poolId, position});
        if (--rule.count == 0) rules.erase(rules.begin() + r);
    }
}

void CurveTrackCreator::PlaceCrowd(engine::WorkerPool& pool) {
    crowdPeople.clear();
    SpreadCrowd(DrawCrowd(), pool);
}

// Split in two so the trigonometry can spread: every draw in its order first, then each
// group's people from its own draws over the pool.
CurveTrackCreator::CrowdDraws CurveTrackCreator::DrawCrowd() const {
    CrowdDraws crowd;
    // Returns before the first draw, so without a crowd the random sequence stays untouched.
    if (engine::Platform::device().platform == "Android" || GameTests::Switches().zombieMode) return crowd;
    RangedFloat gapRange(1, 2);
    float gap = gapRange.GetValue();
    float acc = 0;
    for (size_t i = 1; i < roadPoints.size(); ++i) {
        acc += roadPoints[i].roadCenter.y - roadPoints[i - 1].roadCenter.y;
        // Only progress along y counts. With points 0.4 apart and a gap of 1.5, the fourth step
        // reaches 1.6 and places a group; the excess is dropped when acc returns to 0.
        if (!(acc > gap)) continue;
        gap = gapRange.GetValue();
        bool right = RNG::Value() >= 0.5f;
        glm::vec2 base = right ? roadPoints[i].bollardRight : roadPoints[i].bollardLeft;
        glm::vec2 out = right ? glm::vec2(1, 0) : glm::vec2(-1, 0);
        int m = RNG::Range(3, 10);
        acc = 0;
        // The current size of people is the group's first index, so this must come before its
        // people are added. They then fill the slots from first up to first + count.
        crowd.groups.push_back({i, crowd.people.size(), std::max(m, 0), base + out});
        for (int k = 0; k < m; ++k) {
            // Two named locals fix the order of the draws; as arguments of one call their order
            // would be unspecified.
            float a = RNG::Value();
            float r = RNG::Range(0.25f, 0.5f);
            crowd.people.emplace_back(a, r);
        }
    }
    return crowd;
}

// A group is the only one on its road point, so it alone appends to that point's list.
void CurveTrackCreator::SpreadCrowd(const CrowdDraws& crowd, engine::WorkerPool& pool) {
    // Sized before the workers start, so each writes its own slots and no reallocation can move
    // them. The result is in draw order whichever worker runs first.
    crowdPeople.resize(crowd.people.size());
    pool.ForRange(crowd.groups.size(), 32, [&](size_t begin, size_t end) {
        for (size_t g = begin; g < end; ++g) {
            const CrowdGroup& group = crowd.groups[g];
            auto& pooled = roadPoints[group.point].placedPooledObjectData;
            pooled.reserve(pooled.size() + size_t(group.count));
            for (size_t j = group.first; j < group.first + size_t(group.count); ++j) {
                // The first draw is a fraction of a full turn, so 0.25 becomes 90 degrees; the
                // second is the distance from the group's base.
                glm::vec2 p = group.base + Ulvo::GetVector2(crowd.people[j].x * 360, crowd.people[j].y);
                crowdPeople[j] = p;
                pooled.push_back({PoolId::CrowdPerson, p});
            }
        }
    });
}

void CurveTrackCreator::AddCoins(glm::vec2 start, const CoinPlacement& pattern) {
    AddCoins(start, pattern, RoadPointFinder(roadPoints));
}

// Only start.y matters: each coin looks up its own road point and is set sideways from that
// point's midpoint, so a pattern follows the road through a bend.
void CurveTrackCreator::AddCoins(glm::vec2 start, const CoinPlacement& pattern, const RoadPointFinder& finder) {
    int stars = 0;
    if (auto* save = Save::SaveSystem::instance.lock()) stars = save->GetLevelStars(GameVars::selectedEvent - 1);
    // All coins stay without a star or a save, about half with one star and about a tenth with
    // more.
    const float keep = stars <= 0 ? 1.0f : stars == 1 ? 0.5f : 0.1f;
    for (const glm::vec3& c : pattern.coinPositions) {
        float v = RNG::Value();
        if (v > keep) continue;
        int idx = finder.Find(start.y + c.y);
        CurveRoadPoint& point = roadPoints[size_t(idx)];
        glm::vec2 mid = BandMidpoint(point);
        float angle = Ulvo::AngleOf(point.direction);
        // An angle of 90 leaves the coin as the pattern has it; 100 turns it by 10 degrees about
        // the midpoint.
        glm::vec2 position = Ulvo::RotateAboutPoint({mid.x + c.x, start.y + c.y}, angle - 90, mid);
        point.placedPooledObjectData.push_back({PoolId::Coin, position});
    }
}

void CurveTrackCreator::PlaceCoins() {
    const DailyEvent& e = event();
    if (!e.hasCoins || roadPoints.empty()) return;
    const GameData& gameData = MasterManager::GameData();
    if (gameData.coinPlacements.empty()) return;
    auto pattern = [&] {
        return engine::Assets::Load<CoinPlacement>(kCoinPlacementFolder + Ulvo::GetRandomItem(gameData.coinPlacements));
    };
    int gap = e.coinGap.GetValue();
    auto current = pattern();
    float next = startY + float(gap);
    const RoadPointFinder finder(roadPoints);   // the coins change no race line
    for (auto& point : roadPoints) {
        if (GameVars::isDemoScene && inScene_) break;   // the demo race behind the menus has no coins
        if (point.roadCenter.y < next) continue;
        AddCoins(BandMidpoint(point), *current, finder);
        gap = e.coinGap.GetValue();
        // Counts from the previous threshold, not from the point reached, so overshoot does not
        // add up: from 160, a pattern 30 high and a gap of 70 give 260. It needs the height of the
        // pattern just laid, so current is replaced only afterwards.
        next += current->placementHeight + float(gap);
        current = pattern();
    }
}

} // namespace Korvella::Core
