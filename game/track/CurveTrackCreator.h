#pragma once
// The race scene's track builder. It decides which event is raced, seeds RNG with 1 and builds
// the whole track in the scene's first frame: the centre path, then the road points.
//
// Generation needs no scene: a creator made on its own (not added to an object) builds the
// same track, which is what the tools, tests and benchmarks do:
//
//   CurveTrackCreator creator;
//   creator.ChooseEvent(ActiveDailyEvent(engine::AssetRef<DailyEventData>("Events List/000 - Starting Rally")));
//   creator.DoBoth();
//   for (auto& p : creator.roadPoints) ...
//
// Every stage draws from RNG in a fixed order; the order is what makes every device build the
// same track from the same event.
#include "game/core/data/ActiveDailyEvent.h"
#include "game/track/BezierPath.h"
#include "game/track/CoinPlacement.h"
#include "game/track/PlaceableSurface.h"
#include "game/track/PlaceableTrackType.h"
#include "game/track/CurveRoadPoint.h"
#include "game/track/LevelData.h"
#include "game/track/PlacedObject.h"
#include "game/track/TrackCreatorData.h"
#include "game/track/TrackThemePos.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/WorkerPool.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Korvella::Core {

class TrackRenderer;
class Car;
class TrackManager;
class MiniMap;
class ZombieManager;
class RoadPointFinder;
class Curb;

class CurveTrackCreator : public engine::Behaviour {
public:
    static constexpr const char* tutorialEventPath = "Events List/000 - Starting Rally";

    // A line across the track (the starting and finish line sprites): where and how big.
    struct LineSprite {
        bool placed = false;      // false until the generator finds the line
        glm::vec3 position{0};
        glm::vec2 size{0};
    };

    LineSprite startingLine, finishLine;
    engine::GameObject* pathObject = nullptr;   // scene object of the centre path (in a scene only)
    BezierPath pathComponent;                   // the centre path
    std::vector<glm::vec2> pathList;            // its control points
    std::vector<CurveRoadPoint> roadPoints;     // the generated track
    bool drawGizmos = true, hideGizmosOnPlay = true;
    bool thinTrack = false;   // development: road width fixed at 1.5
    bool noObjects = false;   // development: no objects placed
    glm::vec2 carPositioning{1, 1};
    std::vector<std::shared_ptr<PlacedObject>> placedObjects;
    std::vector<engine::GameObject*> spawnedTarmacTransitions, spawnedCurbs;
    std::vector<glm::vec2> crowdPeople;
    std::optional<ActiveDailyEvent> eventData;
    std::vector<TrackThemePos> themes;
    std::shared_ptr<const LevelData> levelData;
    float finishLineY = 0;    // y of the centre path at the end of the final straight
    std::shared_ptr<const TrackCreatorData> data;
    bool darkMode = false;
    engine::Ref<TrackRenderer> trackRenderer;   // gets the road points once they are built (in a scene)
    // The race scene's parts: the manager that receives the road, and the field of cars
    // (the player's car, the computer cars already in the scene, a maker of more).
    engine::Ref<TrackManager> trackManager;
    engine::Ref<MiniMap> miniMap;   // draws the whole track once it is built
    engine::Ref<ZombieManager> zombieManager;   // zombie mode's, told when the field is placed
    Car* player = nullptr;
    std::vector<Car*> aiCars;
    std::function<Car*(engine::Transform* parent)> carTemplate;
    // The race manager's lines, as the generator set them (absent until found).
    std::optional<float> raceStartLineY, raceFinishLineY;

    CurveTrackCreator() = default;

    // The event choice: makes `event` the raced one, takes its world asset and dark mode, and
    // seeds RNG with 1, so every race of the same event builds the same track.
    void ChooseEvent(ActiveDailyEvent event);
    // The tutorial event, deep-copied from its asset.
    static ActiveDailyEvent TutorialEvent();

    // Level, themes (dark or light list), centre path and road points. The centre path's
    // polyline is worked out on a helper while the road points' draws are made.
    void DoBoth();
    void CreatePath();     // the control points, then the path through them
    void DoRenderData();   // on the path made

    // The smallest index i with road point i + 1's race line beyond y; 0 when there is none.
    int GetRoadPoint(float y) const;
    int GetRoadPoint(glm::vec2 position) const { return GetRoadPoint(position.y); }
    // Backward jitter: (0, -RNG.Range(0, maximum) x randomMoveAmountMultiplier, 0); one draw.
    glm::vec3 GetOffSet(float maximum) const;

    // Stages of DoRenderData, in their order; public so tests can pin each one's draws.
    void CleanUp();                 // stage 0
    void BuildRoadPoints(engine::WorkerPool& pool = engine::WorkerPool::Shared());   // stages 1 and 2
    void SmoothRoadPoints(engine::WorkerPool& pool = engine::WorkerPool::Shared());   // stage 3
    void RoughenDirtEdges();        // stage 4
    void CalculateRaceLine();       // stage 5
    void CalculateDirections();     // stage 6
    void CalculateStraightness();   // stage 7
    void PlaceLines();              // stage 8
    void AssignTrackFractionAndThemes(engine::WorkerPool& pool = engine::WorkerPool::Shared());   // stage 9
    // Content: recorded on the road points and made when their chunk is streamed in. With
    // noObjects set, stages 10 to 13 are skipped without a draw.
    void PlaceObstacles();          // stage 10: the event's obstacles, fixed obstacles and checkpoints
    void PlaceTrackObjects();       // stage 11: the world's decoration rules (when the level asks for them)
    void LinkPlacedObjects();       // stage 12: every placed object onto its road point
    void PlacePooledObjects();      // stage 13: the world's pooled decoration rules
    void CalculateStress();         // stage 14
    void ShiftStressAndPowerHints();       // stage 15
    // A transition sprite wherever the band turns between dirt and tarmac: one template draw
    // per switch; the sprites are made only in a scene.
    void PlaceTarmacTransitions();  // stage 16
    // Stage 17: a pair of curbs along each tarmac run, when the event has tarmac; no draws.
    // The curbs are made on this thread and their lines worked out over `pool`.
    void PlaceCurbs(engine::WorkerPool& pool = engine::WorkerPool::Shared());
    // Stage 18: spectators by the bollards (not on Android or among zombies); their positions
    // are worked out over `pool`, the same for any number of its threads.
    void PlaceCrowd(engine::WorkerPool& pool = engine::WorkerPool::Shared());
    void PlaceCoins();              // stage 19: coin patterns along the race (when the event has coins)
    void SetDepths(engine::WorkerPool& pool = engine::WorkerPool::Shared());   // stage 21

    // A free spot for an object needing `radius`, between fractions fromT and toT of the road
    // points: up to 100 tries of one index draw (and two position draws when the point
    // suits); a spot closer to a placed object than the two radii fails the try.
    bool GetPlaceableObjectPos(float radius, float fromT, float toT, PlaceableSurface surface, PlaceableTrackType track,
                               bool onlyOnStraight, glm::vec2& position, int& roadPointIndex) const;
    // A coin pattern laid from `start` along the track; fewer coins the more stars the level has.
    void AddCoins(glm::vec2 start, const CoinPlacement& pattern);

    // Shared by the stages after the lines: the two lines' y and the span between them.
    float startY = 0, finishY = 0, span = 0;

protected:
    void Awake() override;
    void Start() override;

private:
    // Stages 16 to 18 in parts, so that DoRenderData can make the transitions and curbs, which
    // draw nothing, while a helper makes the crowd's draws.
    struct TransitionSwitch {
        size_t point;               // the first point past the switch
        const std::string* name;    // the template drawn for it
    };
    struct CurbRun {
        Curb* curb;
        int from, to;
        bool left;
    };
    struct CrowdGroup {
        size_t point, first;   // its road point and its first person
        int count;
        glm::vec2 base;        // the bollard, one unit out from the track
    };
    struct CrowdDraws {
        std::vector<CrowdGroup> groups;
        std::vector<glm::vec2> people;   // each person's angle (a fraction of a turn) and distance
    };
    std::vector<TransitionSwitch> DrawTarmacTransitions() const;
    void MakeTarmacTransitions(const std::vector<TransitionSwitch>& switches);
    std::vector<CurbRun> MakeCurbs();
    void InitCurbs(const std::vector<CurbRun>& runs, engine::WorkerPool& pool) const;
    CrowdDraws DrawCrowd() const;   // none on Android or among zombies
    void SpreadCrowd(const CrowdDraws& crowd, engine::WorkerPool& pool);

    void CreatePathPoints();   // CreatePath's draws: the control points alone
    // With `flattenPath`, pathComponent is made from pathList over the first stage.
    void DoRenderData(bool flattenPath);
    // DoRenderData's stages 1 to 9 in fewer passes over the pool. Stages 4 to 7 each write every
    // point and draw little or nothing, so each joins a pass beside it: stage 4's draws are
    // taken straight after the road points' own, the next in the stream, and added in the
    // smoothing's pass, which also gives each point's band centre for the race line; the
    // directions are worked out in the race line's pass, and the straightness in the themes'.
    // `roughness` holds stage 4's two draws at each point, zero at a tarmac point.
    void BuildRoadPoints(engine::WorkerPool& pool, bool flattenPath, std::vector<glm::vec2>* roughness);
    void SmoothRoadPoints(engine::WorkerPool& pool, const std::vector<glm::vec2>* roughness, std::vector<float>* centres);
    void CalculateRaceLineAndDirections(engine::WorkerPool& pool, const std::vector<float>& centres);
    // With `setDepths`, stage 21 in the same pass over the points; with `straightness`, stage 7.
    void AssignTrackFractionAndThemes(engine::WorkerPool& pool, bool setDepths, bool straightness);

    engine::Routine Run();
    const DailyEvent& event() const;
    void AddCoins(glm::vec2 start, const CoinPlacement& pattern, const RoadPointFinder& finder);
    bool inScene_ = false;
};

} // namespace Korvella::Core
