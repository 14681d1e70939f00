/*
 * Keeps the generated road as lookup tables and runs a race over it. SetUpData must fill the road
 * before it is queried, and the start routine dresses only the cars that AddCar has registered by
 * then. That routine also subscribes to the music's count, which sets raceActive; from there
 * RaceUpdate ranks the cars on each frame, and LateUpdate shows the result through the scene
 * camera with the field of view RaceUpdate left in fov. Road queries first find a row by y in
 * trackSections and then read the road point at that index.
 */
#include "game/race/TrackManager.h"

#include "engine/core/Noise.h"

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/core/GameManager.h"
#include "game/core/GameSettings.h"
#include "game/core/GameVars.h"
#include "game/core/SceneTransition.h"
#include "game/core/MasterManager.h"
#include "game/core/ads/Analytics.h"
#include "game/core/audio/MusicManager.h"
#include "game/core/data/Names.h"
#include "game/core/dev/GameTests.h"
#include "game/core/save/SaveSystem.h"
#include "game/core/util/EasingFunction.h"
#include "game/core/util/Ulvo.h"
#include "game/race/Car.h"
#include "game/race/hud/GameplayMenu.h"
#include "game/race/hud/UIProgressLine.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <queue>

namespace Korvella::Core {
namespace {

using engine::Mathf::Clamp01;

float Distance(glm::vec2 a, glm::vec2 b) { return glm::length(a - b); }
glm::vec2 XY(glm::vec3 p) { return {p.x, p.y}; }

} // namespace

// ---- creation and hand-over ----

void TrackManager::Awake() {
    instance = this;
    GameVars::scene = Scene::Gameplay;
    cars.clear();
    // An orthographic camera has no field of view to take over, so fov then keeps its default, and
    // UpdateCamera does not write it back either.
    if (auto* cam = camera.lock(); cam && !cam->orthographic) fov = cam->fieldOfView;
    if (GameVars::eventData) {
        eventData = GameVars::eventData->data;
        if (!eventData->levelData.empty()) levelData = engine::Assets::Load<LevelData>(eventData->levelData.path());
    }
    if (auto* game = GameManager::instance.lock()) game->InitEventCoins();
    // At 1 the player's camera loses to startingLineCam, which holds 10 and later 9.
    if (GameTests::Switches().useDebugCam) playerCam.priority = 1;
    GameVars::takeDownTimeScale = 1;
    finishedStartingUp = false;
}

void TrackManager::OnDestroy() {
    // The flag is static and outlives this object, so it has to be cleared here or the next scene
    // would start with it set.
    initialised = false;
    takeDownCam.priority = -1;
    introCount_.Reset();
    playerDeath_.Reset();
    // If another manager has already taken the static reference, it keeps it.
    if (instance.lock() == this) instance.reset();
}

// Builds tables that run parallel to roadPoints: index i means the same road point in
// trackSections and roadRotations, so the three must change together.
void TrackManager::SetUpData(const std::vector<CurveRoadPoint>& points, std::shared_ptr<const LevelData> level,
                             std::shared_ptr<const TrackCreatorData> world, float startLine, float finishLine) {
    roadPoints = points;
    // A null level keeps the one Awake loaded for the event.
    if (level) levelData = std::move(level);
    worldData = std::move(world);
    startLineY = startLine;
    finishLineY = finishLine;
    trackSections.clear();
    trackSections.reserve(roadPoints.size());
    roadRotations.clear();
    roadRotations.reserve(roadPoints.size());
    for (auto& p : roadPoints) {
        trackSections.push_back(p.roadCenter.y);
        roadRotations.push_back(Ulvo::AngleOf(p.direction) - 90);
    }
    // A table that rises all along (as generated tracks do) is searched by halves.
    sectionsSorted_ = std::is_sorted(trackSections.begin(), trackSections.end());
    // An empty road leaves the flag false, which keeps TyreSkid from querying a road without
    // points.
    initialised = !roadPoints.empty();
}

// Stores a plain pointer without owning the car, so a car must go through RemoveCar before it is
// destroyed. If several cars are not AI, the last one registered is the player.
void TrackManager::AddCar(Car& car) {
    cars.push_back(&car);
    if (!car.isAi) {
        player = &car;
        hasPlayer = true;
    }
}

void TrackManager::RemoveCar(Car& car) {
    std::erase(cars, &car);
    std::erase(positioningCars, &car);
    if (player == &car) {
        player = nullptr;
        hasPlayer = false;
    }
    if (rival == &car) rival = nullptr;
}

// ---- the start ----

void TrackManager::Start() { StartRoutine(StartRoutineSteps()); }

// Runs as a coroutine: the part up to the two frame waits comes first, and steps 2 to 11 then run
// without a further wait, so no frame sees them half done.
engine::Routine TrackManager::StartRoutineSteps() {
    if (auto* line = UIProgressLine::instance.lock()) line->Init();   // the rivals' nubs
    // 1.
    auto* settings = GameSettings::instance.lock();
    // Both values are set because RaceUpdate eases the engine's time scale toward a target that
    // contains gameSpeed. Setting only one would make the scale drift away from 0.1. PlayerInput
    // later raises gameSpeed to 1.
    if (settings && settings->rollingStart) {
        GameVars::gameSpeed = 0.1f;
        engine::Time::timeScale = 0.1f;
    }
    // The handler is added before step 2 starts the music, so no count can come too early for it.
    if (auto* music = MusicManager::instance.lock())
        introCount_ = music->OnIntroCount.Add([this](int count) { OnIntroCount(count); });
    raceTime = 0;
    for (Car* car : cars)
        if (car->isRival) { rival = car; break; }
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};

    // 2. Music and the opening camera.
    if (auto* music = MusicManager::instance.lock()) music->StartMusic();
    if (auto* follower = startingLineFollower.lock()) follower->SetPosition({0, startLineY, 0});
    // 11 beats the 10 that playerCam and startingLineCam hold.
    if (GameVars::isDemoScene) demoCam.priority = 11;
    else StartRoutine(StartingCamera());

    // 3. Desired places from the start order, rearmost first.
    positioningCars.clear();
    // Walking backwards matters for ties: the stable sort keeps this order, so of two cars at the
    // same y the one registered later ranks further back.
    for (auto it = cars.rbegin(); it != cars.rend(); ++it)
        if (!(*it)->isDrone && *it != player) positioningCars.push_back(*it);
    std::stable_sort(positioningCars.begin(), positioningCars.end(),
                     [](Car* a, Car* b) { return a->transform().position().y < b->transform().position().y; });
    const int count = int(positioningCars.size());
    // With three cars, index 0 is the rearmost and gets desiredPos 3, while index 2 gets 1. The
    // follower set here is the next car ahead in that order, so the front car gets none.
    for (int i = 0; i < count; ++i) {
        Car& car = *positioningCars[size_t(i)];
        car.desiredPos = count - i;
        car.SetExtraSpeed();
        if (i + 1 < count) {
            car.follower = positioningCars[size_t(i + 1)];
            car.hasFollower = true;
        }
    }

    // 4. Start gaps: drawn, shuffled and summed.
    std::vector<float> gaps;
    for (int i = 0; i < count; ++i) gaps.push_back(i < smallGapCount ? closeGap.GetValue() : carGap.GetValue());
    Ulvo::ShuffleList(gaps);
    carPositioning.assign(1, 0.0f);
    for (float g : gaps) carPositioning.push_back(carPositioning.back() + g);

    // 5. Car models, each role from its own shuffled queue, repeating in turn.
    const GameData& gameData = MasterManager::GameData();
    std::vector<const CarBodyData*> rivals, opponents, drones;
    for (auto& ref : gameData.allCars) {
        const CarBodyData& model = ref.Get();
        if (model.canBeRival) rivals.push_back(&model);
        if (model.canBeOpponent) opponents.push_back(&model);
        if (model.canBeDrone) drones.push_back(&model);
    }
    auto rivalQueue = Ulvo::ListToShuffledQueue(rivals);
    auto opponentQueue = Ulvo::ListToShuffledQueue(opponents);
    auto droneQueue = Ulvo::ListToShuffledQueue(drones);
    // Hands out the front model and puts it back at the end, so models A and B serve three cars as
    // A, B, A. The queue must not be empty, so each role that occurs among the cars needs at least
    // one eligible model.
    auto next = [](std::queue<const CarBodyData*>& queue) {
        const CarBodyData* model = queue.front();
        queue.pop();
        queue.push(model);
        return model;
    };
    auto* save = Save::SaveSystem::instance.lock();
    // The first matching role decides, so a car flagged both rival and opponent draws from the
    // rivals.
    for (Car* car : cars) {
        if (car == player) car->SetModel(gameData.GetPlayerCar(save ? save->saveData.selectedCar : -1));
        else if (car->isRival) car->SetModel(*next(rivalQueue));
        else if (car->isOpponent) car->SetModel(*next(opponentQueue));
        else if (car->isDrone) car->SetModel(*next(droneQueue));
    }

    // 6. Bomb drones.
    int bombs = eventData ? eventData->bombDrones : 0;
    // The first drones in registration order become bombs: with bombDrones at 2 and five drones,
    // the first two. If there are fewer drones than bombs, the rest of the number is dropped.
    for (Car* car : cars)
        if (bombs > 0 && car->isDrone) {
            car->MakeBombDrone();
            --bombs;
        }

    // 7. Names.
    std::vector<std::string> names = Names::names();
    Ulvo::ShuffleList(names);
    // The index wraps, so with 10 names the eleventh car repeats the first car's name. The list
    // must not be empty, or the remainder would divide by zero.
    for (size_t i = 0; i < cars.size(); ++i) cars[i]->driverName = names[i % names.size()];
    if (player) player->driverName = "YOU";
    inited = true;

    // 8. Skip points.
    auto firstAtLeast = [this](float y) {
        // Falls back to the last index when no point reaches y, which is -1 for an empty road.
        for (size_t i = 0; i < roadPoints.size(); ++i)
            if (roadPoints[i].roadCenter.y >= y) return int(i);
        return int(roadPoints.size()) - 1;
    };
    // For a finish line at 500 these are the first points at or beyond 425 and 495.
    skipToTheEndPoint = firstAtLeast(finishLineY - 75);
    skipToTheActualEndPoint = firstAtLeast(finishLineY - 5);

    // 9.
    if (player) playerDeath_ = player->OnDeath.Add([this] { OnPlayerDeath(); });
    if (GameVars::tutorialLevel == 0)
        if (auto* analytics = Analytics::instance.lock()) analytics->LogFTUEStep(0);   // "ftueStart"

    // 10. Attempts at the same event.
    if (!GameVars::inMenu) {
        // The first run of an event counts as 0 attempts and a repeat of the same event as 1;
        // choosing another event starts over at 0.
        if (GameVars::selectedEvent == GameVars::raceID) {
            ++GameVars::raceAttempts;
        } else {
            GameVars::raceAttempts = 0;
            GameVars::raceID = GameVars::selectedEvent;
        }
        if (save) ++save->saveData.totalRaceAttempts;
    }

    // 11. The cars' start-up continues.
    finishedStartingUp = true;
}

// Slides the follower from 2 units past the start line to where the player stood when the routine
// began; the target is read once and does not move with the player.
engine::Routine TrackManager::StartingCamera() {
    auto* follower = startingLineFollower.lock();
    if (!follower || !player) co_return;
    glm::vec3 from{0, startLineY + 2, 0};
    glm::vec3 to = player->transform().position();
    float elapsed = 0;
    // deltaTime is scaled time, so while the rolling start holds the scale at 0.1, these 4.5
    // seconds would take 45 real ones.
    while (elapsed < 4.5f) {
        elapsed += engine::Time::deltaTime;
        float t = Clamp01(EasingFunction::EaseInOutSine(0, 1, elapsed / 4.5f));
        // The reference is locked again on each pass because the object may have gone during the
        // wait.
        if (auto* f = startingLineFollower.lock()) f->SetPosition(from + (to - from) * t);
        co_await engine::NextFrame{};
    }
}

// Only count 4 starts the race, and the raceActive test keeps a repeated 4 from raising
// OnRaceStart again during it.
void TrackManager::OnIntroCount(int count) {
    if (count != 4 || raceActive) return;
    if (!GameVars::isDemoScene)
        if (auto* analytics = Analytics::instance.lock()) analytics->StartLevel(GameVars::selectedEvent);
    // Set before the event is raised, so listeners already find the race active.
    raceActive = true;
    OnRaceStart.Invoke();
    if (auto* save = Save::SaveSystem::instance.lock()) save->Save();
    // 9 lies below playerCam's usual 10.
    startingLineCam.priority = 9;
    if (GameTests::Switches().onlyPlayer)
        for (Car* car : cars)
            if (car != player) car->gameObject().SetActive(false);
}

// Only releases the speed; raceActive still waits for OnIntroCount. The flag makes later touches
// return at once.
void TrackManager::PlayerInput() {
    if (GameVars::playerStartedRace) return;
    engine::Log::Info("START");
    GameVars::playerStartedRace = true;
    GameVars::gameSpeed = 1;
    if (auto* manager = instance.lock()) manager->demoCam.priority = -1;
    if (auto* screen = GameplayMenu::instance.lock()) screen->HideStart();
}

// ---- the frame ----

void TrackManager::Update() {
    if (!GameVars::sceneInitialised) return;
    RaceUpdate(engine::Time::deltaTime, engine::Time::unscaledDeltaTime);
}

void TrackManager::RaceUpdate(float dt, float unscaledDt) {
    const GameTests& switches = GameTests::Switches();

    // 1. The game's time scale eases toward race control's.
    float target = timeScale * GameVars::gameSpeed * GameVars::takeDownTimeScale;
    if (GameVars::isPaused) target = 0;
    // The step uses unscaled time because scaled time stands still in a pause and the scale could
    // never climb back. A frame of 0.01 s closes half the gap, and from 0.02 s up the clamp makes
    // it reach the target in one step without overshooting.
    float scale = engine::Time::timeScale + (target - engine::Time::timeScale) * Clamp01(unscaledDt * 50);
    // These two stop the game at once instead of easing; afterwards the scale climbs again from 0.
    if (GameVars::frameStop || GameVars::adOpen) scale = 0;
    engine::Time::timeScale = scale;

    // 2. Race time.
    if (raceActive && player && !player->finished) raceTime += dt;
    if (switches.testEndingTime) raceTime = switches.endingTime;

    // 3.
    if (cars.empty()) return;
    // All distances are refreshed before any car is ranked, so the places compare positions of the
    // same frame.
    for (Car* car : cars) car->distanceOnTrack = car->position.y;

    // 4. Places, distances and drones ahead. A car's place is one more than the count of cars
    // further on, drones aside; a distance that is not a number is never further on.
    if (raceActive) {
        placeDistances_.clear();
        for (Car* car : cars)
            if (!car->isDrone && !std::isnan(car->distanceOnTrack)) placeDistances_.push_back(car->distanceOnTrack);
        std::sort(placeDistances_.begin(), placeDistances_.end());
    }
    for (Car* car : cars) {
        if (raceActive) {
            // With distances 10, 20, 20 and 30, both cars at 20 have one entry above them and
            // share place 2, and the car at 10 gets place 4. A drone at 25 also gets place 2 but
            // moves nobody down.
            auto further = std::upper_bound(placeDistances_.begin(), placeDistances_.end(), car->distanceOnTrack);
            int place = 1 + int(placeDistances_.end() - further);
            int old = car->racePosition;
            car->racePosition = place;
            // An old place of 0 means not ranked yet, so the first ranking reports no change. The
            // difference is negative for a gain: moving from 4 to 3 passes -1.
            if (car == player && old != 0 && old != place) car->ChangedPos(place - old);
            if (!car->isDrone && place == 1 && old != 1) FirstPlaceChanged(car);
        }
        if (player) {
            // This one is the straight-line distance and never negative, while distanceFromPlayer
            // runs along y and carries a sign: a car at 100 with the player at 120 gets -20.
            car->actualDistanceFromPlayer = Distance(XY(car->position), XY(player->position));
            car->distanceFromPlayer = car->distanceOnTrack - player->distanceOnTrack;
            // Only living drones that are behind the player and out of view are reused, so none
            // vanishes on screen.
            if (car->isDrone && !car->isDead() && car->distanceFromPlayer < 0 && !car->onScreen && !GameVars::inMenu)
                RepositionDrone(*car, player->position.y);
        }
    }

    // 5.
    auto progress = [this](float y) {
        // With the start at 100 and the finish at 500, a y of 200 gives 0.25. Equal lines would
        // divide by zero and give 0 instead.
        return finishLineY == startLineY ? 0.0f : Clamp01((y - startLineY) / (finishLineY - startLineY));
    };
    if (player)
        for (Car* car : cars)
            if (car != player) {
                car->directlyInFrontOfPlayer = player->racePosition == car->racePosition + 1;
                car->raceT = progress(car->position.y);
            }

    // 6. The finish.
    if (!player) return;
    if (player->finished) {
        if (GameVars::isDemoScene) {
            // The player stays finished on the following frames, so clearing raceActive is what
            // limits DemoReset to one call.
            if (raceActive) {
                raceActive = false;
                if (auto* transition = SceneTransition::instance.lock()) transition->DemoReset();
            }
            return;
        }
        raceActive = false;
        // 12 beats the 11 of demoCam and deathCam, but not a take-down's 20.
        playerEndRaceCam.priority = 12;
    } else {
        timeScale = 1;
    }
    if (switches.testEndingPosition) player->racePosition = switches.endingPosition;
    playerRaceT = progress(player->position.y);

    // 7. Field of view.
    const CarDrivingSettings& s = *player->carDrivingSettings;
    // With maxSpeed 20 and extraMaxSpeed 4, low is 5 and the divisor 19, so a speed of 14.5 gives
    // g 0.5 and, at the default settings, a target of 65. Below a quarter of maxSpeed the view
    // stays at slowFOV.
    float low = 0.25f * s.maxSpeed, divisor = s.maxSpeed + s.extraMaxSpeed - low;
    float g = divisor != 0 ? Clamp01((glm::length(player->velocity) - low) / divisor) : 0.0f;
    float fovTarget = slowFOV + g * fastFOVExtra;
    if (switches.cameraZoom) fovTarget = zoomedInFOV;
    if (GameVars::isDemoScene) fovTarget = demoFOV;
    // Scaled time is used here, so the view holds still in a pause. A frame of 0.02 s closes a
    // tenth of the gap.
    fov += (fovTarget - fov) * Clamp01(dt * 5);
}

// Samples the noise along two different lines so that x and y do not move together. A noise value
// of 0.75 becomes 0.5 after centring and doubling, which is 0.015 units at gain 1.
glm::vec2 CameraNoise::Offset(float time) const {
    if (amplitudeGain == 0) return {0, 0};
    float t = time * frequency * frequencyGain;
    return glm::vec2(engine::Mathf::PerlinNoise(t, 0.37f) - 0.5f, engine::Mathf::PerlinNoise(0.71f, t) - 0.5f) * 2.0f *
           amplitude * amplitudeGain;
}

void TrackManager::LateUpdate() { UpdateCamera(engine::Time::deltaTime); }

void TrackManager::UpdateCamera(float) {
    // The scene's camera registers only once it wakes, after the scene was built.
    if (!camera.lock()) camera = engine::Camera::main();
    auto* cam = camera.lock();
    if (!cam) return;
    if (player) {
        auto& follow = player->transform();
        playerCam.follow = &follow;
        playerEndRaceCam.follow = &follow;
        demoCam.follow = &follow;
        deathCam.follow = &follow;
    }
    startingLineCam.follow = startingLineFollower;
    const VirtualCamera* best = nullptr;
    // The comparison is strict, so on a tie the camera listed first wins: demoCam beats deathCam
    // when both stand at 11.
    for (const VirtualCamera* c : {&playerCam, &playerEndRaceCam, &startingLineCam, &demoCam, &takeDownCam, &deathCam})
        if (!best || c->priority > best->priority) best = c;
    // Without a target the scene camera stays where it is. Its z is kept on a move, so following
    // never changes its depth.
    if (auto* target = best->follow.lock()) {
        glm::vec3 p = target->position();
        glm::vec3 at = cam->transform().position();
        glm::vec2 shake = best->noise.Offset(engine::Time::time);
        cam->transform().SetPosition({p.x + shake.x, p.y + shake.y, at.z});
    }
    if (!cam->orthographic) cam->fieldOfView = fov;
}

// ---- repositioning ----

void TrackManager::Place(Car& car, const CurveRoadPoint& point) {
    // The transform, the physics body and the cached fields must all move together. A body left
    // behind would still hold the old pose, and the rest of this frame's RaceUpdate reads position
    // and the distances again.
    car.transform().SetPosition({point.raceLine.x, point.raceLine.y, 0});
    car.transform().SetAngle(Ulvo::AngleOf(point.direction) - 90);
    if (car.rb) {
        car.rb->SetPosition(point.raceLine);
        car.rb->SetRotation(Ulvo::AngleOf(point.direction) - 90);
    }
    car.position = {point.raceLine.x, point.raceLine.y, 0};
    car.distanceOnTrack = point.raceLine.y;
    if (player) car.distanceFromPlayer = car.distanceOnTrack - player->distanceOnTrack;
}

// Takes the first point at least 50 ahead: with the player at 200, the first one at y 250 or more.
void TrackManager::RepositionDrone(Car& car, float playerY) {
    // With no road point far enough ahead the drone stays where it is.
    for (auto& p : roadPoints)
        if (p.roadCenter.y >= playerY + 50) {
            // A reused bomb drone starts with full health again; other drones keep what they have.
            if (car.isBombDrone) car.SetHealth(MasterManager::GameData().bombDroneHealth);
            Place(car, p);
            return;
        }
}

// Leaves the car alone when targetY lies beyond the last point.
void TrackManager::RepositionCar(Car& car, float targetY) {
    for (auto& p : roadPoints)
        if (p.roadCenter.y >= targetY) {
            Place(car, p);
            return;
        }
}

// ---- the take-down slow motion ----

void TrackManager::DoTakeDown(Car& car) {
    GameVars::inTakeDown = true;
    // 20 is above the priorities this class gives its other cameras, so the take-down shows even
    // after the finish.
    takeDownCam.priority = 20;
    takeDownCam.follow = &car.transform();
    StartRoutine(TakeDownSlowMotion());
}

// The waits count real time, since at a scale of 0.05 the 0.75 s would last about 15 s. Measured
// from the start, the slow factor applies from 0.05 s to 1.0 s, the camera is released at 0.8 s
// and playerAIDrive ends at 1.25 s.
engine::Routine TrackManager::TakeDownSlowMotion() {
    GameTests* switches = GameTests::instance.lock();
    if (switches) switches->playerAIDrive = true;
    co_await engine::WaitForSecondsRealtime{0.05f};
    GameVars::takeDownTimeScale = 0.05f;
    co_await engine::WaitForSecondsRealtime{0.75f};
    takeDownCam.priority = -1;
    GameVars::inTakeDown = false;
    co_await engine::WaitForSecondsRealtime{0.2f};
    GameVars::takeDownTimeScale = 1;
    co_await engine::WaitForSecondsRealtime{0.25f};
    if ((switches = GameTests::instance.lock())) switches->playerAIDrive = false;
}

// ---- road queries ----

int TrackManager::GetSection(float y, int near) const {
    // For entries 0, 10, 20, 30 and y 15, the first entry above is 20 at index 2, so the answer is
    // 1. A y below the first entry gives -1 as well, just like one at or beyond the last.
    if (sectionsSorted_) {
        // The first entry above y, found by widening steps out from the entry after `near` and
        // a binary search of the last step: a car moves a few entries a frame at most.
        const auto first = trackSections.begin(), last = trackSections.end();
        const std::ptrdiff_t n = last - first;
        if (n == 0) return -1;
        std::ptrdiff_t at = std::clamp<std::ptrdiff_t>(std::ptrdiff_t(near) + 1, 0, n - 1);
        std::ptrdiff_t lo = 0, hi = n;   // the answer lies in [lo, hi]
        // Steps double on the way down: from entry 8 it tests 7, 6, 4 and 0. An entry not above y
        // ends the search, because the answer must come after it; running off the start leaves lo
        // at 0.
        if (y < first[at]) {
            hi = at;
            for (std::ptrdiff_t step = 1; at - step >= 0; step *= 2) {
                if (!(y < first[at - step])) {
                    lo = at - step + 1;
                    break;
                }
                hi = at - step;
            }
        } else {
            // The same search upwards; if no tested entry lies above y, hi stays n and the binary
            // search covers the rest.
            lo = at + 1;
            for (std::ptrdiff_t step = 1; at + step < n; step *= 2) {
                if (y < first[at + step]) {
                    hi = at + step;
                    break;
                }
                lo = at + step + 1;
            }
        }
        auto it = std::upper_bound(first + lo, first + hi, y);
        return it == last ? -1 : int(it - first) - 1;
    }
    // An unsorted table allows no halving, so it is scanned in order and `near` is ignored.
    for (size_t i = 0; i < trackSections.size(); ++i)
        if (trackSections[i] > y) return int(i) - 1;
    return -1;
}

// Refines the row found by y to the nearest racing line point, which on a bend can belong to
// another row.
int TrackManager::GetCurrentSection(glm::vec2 position, int near) const {
    int b = GetSection(position.y, near);
    // Beyond the top of the road there is no section: the road query then answers with the
    // first road point and RoadEnd, not with whatever point lies 20 rows from the bottom.
    if (b < 0) return b;
    // The nearest by distance; the root is taken only of squares below the best one's, since no
    // other can be nearer (ties keep the earlier point).
    int best = -1;
    float bestDistance = 0, bestSquare = 0;
    // The window is cut at both ends of the road: of 100 points, row 5 searches 0 to 25 and row 95
    // searches 75 to 99.
    for (int i = std::max(b - 20, 0), end = std::min(b + 20, int(roadPoints.size()) - 1); i <= end; ++i) {
        glm::vec2 d = roadPoints[size_t(i)].raceLine - position;
        float square = glm::dot(d, d);
        if (best >= 0 && !(square < bestSquare)) continue;
        float distance = std::sqrt(square);
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
            bestSquare = square;
        }
    }
    return best < 0 ? b : best;
}

// Walks along the racing line from index. With segments of length 2 and a distance of 3, the first
// uses up 2 and the point lies halfway along the second, with lookAheadIndex at index + 1. The
// road must not be empty.
glm::vec2 TrackManager::GetLookAheadPoint(int index, float distance, int& lookAheadIndex) const {
    lookAheadIndex = index;
    const int n = int(roadPoints.size());
    if (index < 0 || index >= n) return roadPoints.back().raceLine + glm::vec2(0, 1);
    if (distance <= 0) return roadPoints[size_t(index)].raceLine;
    float remaining = distance;
    for (int i = index; i + 1 < n; ++i) {
        glm::vec2 a = roadPoints[size_t(i)].raceLine, b = roadPoints[size_t(i + 1)].raceLine;
        float segment = Distance(a, b);
        if (remaining > segment) {
            remaining -= segment;
            lookAheadIndex = i + 1;
            continue;
        }
        // Two points at the same spot make a segment of length 0, which must not be divided by.
        float t = segment > 0 ? Clamp01(remaining / segment) : 0.0f;
        return a + (b - a) * t;
    }
    // An index equal to the number of points tells GetRoadSurface that the road ended before the
    // distance did.
    lookAheadIndex = n;
    return roadPoints.back().raceLine + glm::vec2(0, 1);
}

// Clamps instead of failing, so the -1 of a missing section yields the first point. The reference
// lasts until SetUpData replaces the points.
const CurveRoadPoint& TrackManager::GetRoadPoint(int index) const {
    if (roadPoints.empty()) throw std::logic_error("the race has no road points");
    return roadPoints[size_t(std::clamp(index, 0, int(roadPoints.size()) - 1))];
}

Surface TrackManager::GetSurface(glm::vec2 position, glm::vec2& lookAhead, glm::vec2& lookAheadNormal,
                                 const CurveRoadPoint*& roadPoint) {
    return instance->GetRoadSurface(position, lookAhead, lookAheadNormal, roadPoint);
}

Surface TrackManager::GetSurface(glm::vec2 position, std::shared_ptr<const TrackThemeData>& theme, int& section) {
    return instance->GetRoadSurface(position, theme, section);
}

// roadPoint is both input and output: the caller keeps it between calls, and it speeds up the next
// search.
Surface TrackManager::GetRoadSurface(glm::vec2 position, glm::vec2& lookAhead, glm::vec2& lookAheadNormal,
                                     const CurveRoadPoint*& roadPoint) const {
    // The road point of the last answer, if it is one of this road's, is where the search starts.
    int near = -1;
    // The pointer may be null or belong to an earlier road. The standard function objects order
    // unrelated pointers reliably, which the plain operators do not promise.
    if (roadPoint && !roadPoints.empty() && std::less_equal<>()(roadPoints.data(), roadPoint) &&
        std::less<>()(roadPoint, roadPoints.data() + roadPoints.size()))
        near = int(roadPoint - roadPoints.data());
    int section = GetCurrentSection(position, near);
    // Sections 0 and -1 both take the RoadEnd path below.
    if (section > 0) {
        int index = 0;
        lookAhead = GetLookAheadPoint(section, lookAheadDistance, index);
        // Past the last point the look-ahead goes straight up from the position itself.
        if (index >= int(roadPoints.size())) {
            lookAhead = position + glm::vec2(0, lookAheadDistance);
            lookAheadNormal = {1, 0};
        } else {
            lookAheadNormal = roadPoints[size_t(index)].normal;
        }
        roadPoint = &roadPoints[size_t(section)];
        return roadPoint->GetSurface(position.x);
    }
    roadPoint = &roadPoints.front();
    lookAhead = position + glm::vec2(0, lookAheadDistance);
    lookAheadNormal = {1, 0};
    return Surface::RoadEnd;
}

// section carries the last answer in as the search start and the new one out. The row alone
// decides here, without the nearest-point search.
Surface TrackManager::GetRoadSurface(glm::vec2 position, std::shared_ptr<const TrackThemeData>& theme, int& section) const {
    section = GetSection(position.y, section);
    if (section > 0) {
        theme = roadPoints[size_t(section)].theme;
        return roadPoints[size_t(section)].GetSurface(position.x);
    }
    theme = roadPoints.front().theme;
    return Surface::RoadEnd;
}

// When cars share a place, the one registered first is returned.
bool TrackManager::GetCarAtPos(int place, Car*& car) const {
    for (Car* c : cars)
        if (c->racePosition == place) {
            car = c;
            return true;
        }
    car = nullptr;
    return false;
}

// Maps a band of 2 * w centred on trackPointLeft.x to 0..1: with that x at 10 and w at 4, a
// position at 6 gives 0, 10 gives 0.5 and 14 gives 1.
float TrackManager::GetHorizontalT(int roadPointIndex, glm::vec2 position) const {
    float w = levelData ? levelData->trackWidth : 0.0f;
    if (w == 0) return 0;
    float L = GetRoadPoint(roadPointIndex).trackPointLeft.x;
    return Clamp01((position.x - (L - w)) / (2 * w));
}

// The inverse of GetHorizontalT: with the same numbers, t 0.75 gives x 12. Without level data the
// width is 0 and the point itself comes back.
glm::vec2 TrackManager::GetHorizontalPos(int roadPointIndex, float t) const {
    float w = levelData ? levelData->trackWidth : 0.0f;
    const CurveRoadPoint& p = GetRoadPoint(roadPointIndex);
    return {p.trackPointLeft.x - w + Clamp01(t) * 2 * w, p.trackPointLeft.y};
}

} // namespace Korvella::Core
