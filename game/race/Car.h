#pragma once
// One racing car: the player's, a rival, an opponent or a drone. A 2D body seen from above,
// with the track running up the screen (+y). Its own model runs once per physics step and
// decides the forward force, the side grip, the steering, the drag, the speed cap and the
// pulls toward the race line; the same model drives the player (from the touch controller)
// and the computer cars (toward a look-ahead point on the race line).
//
// What happens when cars touch each other, obstacles, oil or water, and the damage rules, are
// not here yet: the collision callbacks below are where they attach.
#include "game/race/CarBodyData.h"
#include "game/race/CarDrivingSettings.h"
#include "game/race/CarStats.h"
#include "game/race/NitroCharge.h"
#include "game/race/xp/XPCalculator.h"
#include "game/track/Surface.h"

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

#include <memory>
#include <string>
#include <vector>

namespace engine { class Rigidbody2D; class Collider2D; }

namespace Korvella::Core {

class CarBody;
class CarController;
class CarDamageIndicator;
class CarParticles;
struct GameData;
class CurveRoadPoint;
class FakeYDetector;
class SurfaceDetector;

class Car final : public engine::Behaviour {
public:
    static inline engine::Ref<Car> player;
    static inline bool hasPlayer = false;
    static inline int mph = 0;
    // At program load.
    static void Init() {
        mph = 0;
        player.reset();
        hasPlayer = false;
    }

    // Roles.
    bool isPlayer = false, isAi = true, isRival = false, isOpponent = false, isDrone = false, isBombDrone = false;
    bool isLastCar = false;
    bool autoDrive = false;   // steer toward lookAheadPoint at full throttle

    // Parts and assets.
    engine::Ref<CarController> carController;   // the player's
    engine::Ref<CarBody> carBody;               // how the car is drawn
    engine::Ref<CarDamageIndicator> carDamageIndicator;
    engine::Ref<CarParticles> carParticles;
    engine::Ref<FakeYDetector> fakeYDetector;
    engine::Ref<SurfaceDetector> surfaceDetector;
    engine::Rigidbody2D* rb = nullptr;
    engine::Collider2D* bodyCollider = nullptr;
    std::shared_ptr<const CarDrivingSettings> carDrivingSettings;
    const CarStats* myStats = nullptr;
    const CarBodyData* carBodyData = nullptr;   // the model, given at the race start

    // Road data, refreshed each frame.
    const CurveRoadPoint* currentPoint = nullptr;   // owned by the race manager
    glm::vec2 lookAheadPoint{0, 0};
    glm::vec2 lookAheadNormal{1, 0};
    Surface mySurface = Surface::RoadEnd;

    // Values fixed at creation.
    float speedLevel = 1, accelerationLevel = 1, gripLevel = 1;
    float startAccelerationLevel = 1;
    float aiMultiplier = 1, dynamicAISpeed = 1, dynamicDamage = 1;
    float rivalExtraStartingSpeed = 1;
    float droneSpeedMultiplier = 1, rubberBandingGap = 2;
    float baseMaxSpeed = 12, fullMaxSpeed = 27;
    float perlinOffset = 0;
    float oilDuration = 1;

    // Driving state.
    float grip = 1, surfaceGrip = 1;
    float v = 0;
    bool powerOn = false;
    float noPowerTime = 0;
    bool autoAccelerate = false;
    bool nitroToggle = false, nitroOn = false;
    float nitroCharge = 1;
    float nitroDuration = 1, nitroChargeTime = 10, nitroSpeedMultiplier = 1.25f, easedNitroSpeedMultiplier = 1;
    float boostDuration = 0.5f;
    bool boostOn = false;
    int boostNumber = 0;      // boosts so far in the race
    bool usedNitro = false;   // the first nitro press of the tutorial was logged
    float boostTime = 0, startBoostTime = 0, invulnerableTime = 0;
    bool hasCoinBoost = false;
    float coinBoost = 0;
    bool doNitroParticles = false;
    float extraSpeedTime = 0, extraSpeedEffectsT = 0, maxSpeedTime = 0;
    float headingDot = 0, skidDot = 0, driftDuration = 0;
    float roadStress = 0;
    glm::vec2 raceLineDirection{0, 1};
    float roadRotation = 0;
    float easedH = 0;
    glm::vec3 position{0};
    glm::vec2 velocity{0, 0};
    bool inAir = false;
    float inAirTime = 0, onGroundTime = 0;
    bool didJump = false;
    float spinTime = 0, spinStartTime = 0, spinAmount = 0;
    bool inTakeDown = false;
    float lastTakeDownTime = 5;
    bool hasOil = false;
    float oilTime = 0;
    RangedFloat oilDurationRange{1, 2};
    float health = 100, fullHealth = 100, startingHealth = 100;
    bool hasHealth = true;
    bool finished = false, markedAsFinished = false;
    bool isDrifting = false, atBonusSpeed = false, isSkidding = false;   // no rule sets them
    std::unique_ptr<XPCalculator> xpCalculator;   // the player's combo chain

    // From race control.
    int racePosition = 0, desiredPos = 0;
    float distanceOnTrack = 0, distanceFromPlayer = 0, actualDistanceFromPlayer = 0, raceT = 0;
    bool directlyInFrontOfPlayer = false;
    engine::Ref<Car> follower;
    bool hasFollower = false;
    float rubberBanding = 0;
    glm::vec2 externalForce{0, 0};
    bool onScreen = true;

    std::string driverName;
    float showDriverNameAtDistance = 1.5f;
    bool showingDriverName = false;
    std::vector<glm::vec2> pathList;   // the centre path's corners, shared by every car
    float turnWarning = 15;            // radius at which the co-driver warns of the next corner
    int currentPathIndex = 0;
    float currentPathDistance = 0;
    bool inPath = true;
    // The player's car nears the corner after `currentPathIndex` (the co-driver calls it).
    engine::Event<int> OnTurnWarning;

    // Nitro: the tank became full; the button was pressed; a charge of a kind was added;
    // and a finished-burn event offered to subscribers (the car itself never raises it).
    engine::Event<> OnNitroCharged, OnNitroUsed, OnNitroFinished;
    engine::Event<NitroCharge> OnNitroChargeAdded;
    engine::Event<> OnDeath, OnHealthChanged;

    float facingAngle() const;
    bool isDead() const { return health <= 0; }
    bool inDamageTime() const { return spinTime > 0; }
    static float kph() { return float(mph) * 1.60934f; }

    // Starts the start-up sequence (the generator calls it once the car is placed).
    void StartCar();
    // The race start's draw of this car's start-of-track speed factor (one RNG draw).
    void SetExtraSpeed();
    // Gives the car its model (at the race start) and with it the class's driving stats.
    void SetModel(const CarBodyData& model);
    void MakeBombDrone();
    void SetHealth(float value);
    // The nitro button: held or released. A press counts even with an empty tank.
    void SetNitro(bool held);
    // A notable action: the player's car earns the kind's share of the tank, capped at full.
    void AddNitroCharge(NitroCharge charge);
    void FillNitro();
    // A short burst of nitro's speed and force, half a tank's burn long.
    void Boost();
    void BoostPlate();
    void HitRamp() {}
    void RemoveOil() { hasOil = false; }
    // The player's place changed by `change` (new minus old); the reactions to it belong to
    // the car's presentation.
    void ChangedPos(int change) { (void)change; }

    // One physics step of the driving model, with the fixed step `dt`.
    void Step(float dt);
    // The per-frame part: road data, look-ahead, oil and spin timers, the finish.
    void FrameUpdate(float dt);

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine StartUp();
    const CurveRoadPoint& RoadPoint() const;
    void SetSurfaceGrip();

    const GameData* gameData_ = nullptr;   // the registry's, kept for the run
    bool reportedFinish_ = false;
    bool started_ = false;
};

} // namespace Korvella::Core
