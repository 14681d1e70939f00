#pragma once
// Race control: the race scene's singleton. It takes the generated road points, answers the
// cars' road queries, dresses and orders the computer cars at the start, switches the race on
// at the fourth beat of the music's intro count, and then every frame keeps the race time,
// the places, the distances to the player, the game's time scale, the drones ahead and the
// finish. It also runs the take-down slow motion and picks the camera to show.
#include "game/core/data/DailyEvent.h"
#include "game/core/util/RangedFloat.h"
#include "game/track/CurveRoadPoint.h"
#include "game/track/LevelData.h"
#include "game/track/TrackCreatorData.h"

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine { class Camera; }

namespace Korvella::Core {

class Car;

// A camera's shake: smooth noise whose size and pace scale with the two gains.
struct CameraNoise {
    float amplitudeGain = 0, frequencyGain = 1;
    static constexpr float amplitude = 0.03f, frequency = 1;   // world units and cycles a second at gain 1

    glm::vec2 Offset(float time) const;
};

// A camera position the race can show: the one with the highest priority wins.
struct VirtualCamera {
    int priority = 0;
    engine::Ref<engine::Transform> follow;   // what it follows; none keeps it where it is
    CameraNoise noise;
};

class TrackManager final : public engine::Behaviour {
public:
    static inline engine::Ref<TrackManager> instance;
    static inline bool initialised = false;   // the road has been set

    std::vector<float> trackSections;          // road-centre y of every road point
    std::vector<CurveRoadPoint> roadPoints;
    std::vector<float> roadRotations;          // the rotation of a car facing along each road point
    std::shared_ptr<const LevelData> levelData;
    std::optional<DailyEvent> eventData;
    std::shared_ptr<const TrackCreatorData> worldData;
    float startLineY = 0, finishLineY = 0;
    std::vector<Car*> cars;                    // in the order they registered
    Car* player = nullptr;
    bool hasPlayer = false;
    Car* rival = nullptr;
    std::vector<Car*> positioningCars;
    RangedFloat carGap{1, 3}, closeGap{0.5f, 1};
    int smallGapCount = 2;
    std::vector<float> carPositioning;         // running sums of the start gaps; nothing reads them
    bool rollingStart = true;
    float lookAheadDistance = 2;
    bool raceActive = false;
    float raceTime = 0;
    float playerRaceT = 0;
    float timeScale = 1;
    float fov = 55;
    float slowFOV = 55, fastFOVExtra = 20, zoomedInFOV = 35, demoFOV = 35;
    VirtualCamera playerCam{10, {}, {}}, playerEndRaceCam{0, {}, {}}, startingLineCam{10, {}, {}}, demoCam{0, {}, {}},
        takeDownCam{-1, {}, {}}, deathCam{0, {}, {}};
    engine::Ref<engine::Transform> startingLineFollower;
    engine::Ref<engine::Camera> camera;        // the scene camera the winner drives
    int skipToTheEndPoint = 0, skipToTheActualEndPoint = 0;
    bool inited = false, finishedStartingUp = false;
    float endMultiplier = 1;
    engine::Event<> OnRaceStart;
    engine::Event<Car*> OnFirstPlaceChanged;
    engine::Event<> OnMultiplierHit;           // never raised here

    // The generator's hand-over, once the road exists.
    void SetUpData(const std::vector<CurveRoadPoint>& points, std::shared_ptr<const LevelData> level,
                   std::shared_ptr<const TrackCreatorData> world, float startLine, float finishLine);
    void AddCar(Car& car);
    void RemoveCar(Car& car);

    // The road query of the surface sampler.
    static Surface GetSurface(glm::vec2 position, glm::vec2& lookAhead, glm::vec2& lookAheadNormal,
                              const CurveRoadPoint*& roadPoint);
    // The theme query.
    static Surface GetSurface(glm::vec2 position, std::shared_ptr<const TrackThemeData>& theme, int& section);
    Surface GetRoadSurface(glm::vec2 position, glm::vec2& lookAhead, glm::vec2& lookAheadNormal,
                           const CurveRoadPoint*& roadPoint) const;
    Surface GetRoadSurface(glm::vec2 position, std::shared_ptr<const TrackThemeData>& theme, int& section) const;
    // The index i - 1 of the first section entry above y; -1 when none is. A car asks again near
    // where it last was: `near` (any section, or -1) is where the search starts, the answer is the same.
    int GetSection(float y, int near = -1) const;
    int GetCurrentSection(glm::vec2 position, int near = -1) const;
    glm::vec2 GetLookAheadPoint(int index, float distance, int& lookAheadIndex) const;
    const CurveRoadPoint& GetCurrentRoadPoint(glm::vec2 position) const { return GetRoadPoint(GetCurrentSection(position)); }
    const CurveRoadPoint& GetRoadPoint(int index) const;
    bool GetCarAtPos(int place, Car*& car) const;
    float GetHorizontalT(int roadPointIndex, glm::vec2 position) const;
    glm::vec2 GetHorizontalPos(int roadPointIndex, float t) const;

    // Every touch start; the first one of a scene starts the player's race.
    static void PlayerInput();
    void DoTakeDown(Car& car);
    void DemoCamToggle() { demoCam.priority = demoCam.priority == 11 ? 1 : 11; }
    void SetEndMultiplier(float value) { endMultiplier = value; }
    void FirstPlaceChanged(Car* car) { OnFirstPlaceChanged.Invoke(car); }
    void OnIntroCount(int count);
    void OnPlayerDeath() { deathCam.priority = 11; }
    void RepositionDrone(Car& car, float playerY);
    void RepositionCar(Car& car, float targetY);

    // The frame's race bookkeeping (frame time scaled and unscaled).
    void RaceUpdate(float dt, float unscaledDt);

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Routine StartRoutineSteps();
    engine::Routine StartingCamera();
    engine::Routine TakeDownSlowMotion();
    void Place(Car& car, const CurveRoadPoint& point);
    void UpdateCamera(float dt);

    engine::Subscription introCount_, playerDeath_;
    bool sectionsSorted_ = false;
    std::vector<float> placeDistances_;   // the frame's distances of the cars that take places, rising
};

} // namespace Korvella::Core
