/*
 * Simulates one race car, driven by the player or by the computer, from set-up to finish. Awake
 * gathers components, upgrades and event values, and StartCar registers the car and waits for the
 * track before giving it a first speed. Update refreshes what the car senses, such as its surface,
 * road point and look-ahead, and FixedUpdate turns that together with the controller's aim into
 * forces, rotation and a capped velocity. Contacts, pads and tricks change health, charge and
 * timers through ApplyDamage, AddNitroCharge and Boost, and the next step reads the result.
 */
#include "game/race/Car.h"

#include "engine/app/DebugGui.h"
#include "engine/core/Noise.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Random.h"
#include "game/core/GameManager.h"
#include "game/core/GameSettings.h"
#include "game/core/GameVars.h"
#include "game/core/LaunchOptions.h"
#include "game/core/MasterManager.h"
#include "game/core/ads/Analytics.h"
#include "game/core/audio/AudioController.h"
#include "game/core/dev/GameTests.h"
#include "game/core/save/SaveSystem.h"
#include "game/core/util/ArgumentOutOfRangeError.h"
#include "game/core/util/RNG.h"
#include "game/core/util/Ulvo.h"
#include "game/core/util/EasingFunction.h"
#include "game/core/data/EventsList.h"
#include "game/race/CarBody.h"
#include "game/race/CarDamageIndicator.h"
#include "game/race/CarParticles.h"
#include "game/race/CarController.h"
#include "game/race/FakeYDetector.h"
#include "game/race/SurfaceDetector.h"
#include "game/race/TrackManager.h"
#include "game/race/TyreSkid.h"
#include "game/race/audio/CarAudio.h"
#include "game/race/codriver/CoDriver.h"
#include "game/race/codriver/Emojis.h"
#include "game/race/input/PlayerControl.h"
#include "game/menus/EventsTaskList.h"
#include "game/menus/MenuUI.h"
#include "game/race/hud/GameplayMenu.h"
#include "game/track/TrackObstacle.h"
#include "game/track/objects/CarWreck.h"
#include "game/track/render/Fog.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace Korvella::Core {
namespace {

using engine::Mathf::Clamp;
using engine::Mathf::Clamp01;
using engine::Mathf::DeltaAngle;

float Dot(glm::vec2 a, glm::vec2 b) { return a.x * b.x + a.y * b.y; }
float Length(glm::vec2 a) { return std::sqrt(a.x * a.x + a.y * a.y); }
// A vector shorter than 1e-5 gives zero instead of a division by almost nothing, so a standing car
// gets a heading dot of 0.
glm::vec2 Normalized(glm::vec2 a) {
    float l = Length(a);
    return l > 1e-5f ? a / l : glm::vec2(0, 0);
}
glm::vec2 LerpUnclamped(glm::vec2 a, glm::vec2 b, float t) { return a + (b - a) * t; }
// The body's axes for a rotation in degrees (0 facing +y).
glm::vec2 Up(float degrees) {
    float r = degrees * engine::Mathf::Deg2Rad;
    return {-std::sin(r), std::cos(r)};
}
glm::vec2 Right(float degrees) {
    float r = degrees * engine::Mathf::Deg2Rad;
    return {std::cos(r), std::sin(r)};
}
// Slides: the heading dots below which a moving car drifts and skids, and the speed below which
// it does neither.
constexpr float kDriftDot = 0.95f, kSkidDot = 0.9f, kSlideSpeed = 5;

// Takes off the 90 degrees that facingAngle adds, because a body at rotation 0 faces +y: a road
// direction of 90 degrees gives rotation 0.
float RoadRotationOf(const CurveRoadPoint& p) { return Ulvo::AngleOf(p.direction) - 90; }

// Takes a pointer to the level's field so that one function serves each upgrade; without a save
// system the level counts as 1.
int SavedUpgrade(int Save::PlayerSaveData::*field) {
    auto* save = Save::SaveSystem::instance.lock();
    return save ? save->saveData.*field : 1;
}

} // namespace

float Car::facingAngle() const { return (rb ? rb->rotation() : transform().angle()) + 90; }

const CurveRoadPoint& Car::RoadPoint() const {
    // Until FrameUpdate has taken a point from the surface detector, the car counts as being at
    // road point 0, and that fallback needs a live TrackManager.
    if (currentPoint) return *currentPoint;
    return TrackManager::instance->GetRoadPoint(0);
}

// ---- creation ----

void Car::Awake() {
    // Step uses gameData_ without a null check, so Awake must run before the first step. SetNitro,
    // Boost and OnJump fall back to MasterManager instead.
    gameData_ = &MasterManager::GameData();
    const GameData& gameData = *gameData_;
    if (!carDrivingSettings) carDrivingSettings = engine::Assets::Load<CarDrivingSettings>("CarDrivingSettings");
    const CarDrivingSettings& settings = *carDrivingSettings;
    // References that were assigned beforehand are kept; the search fills in the empty ones. The
    // body has to be found before the detector below receives it.
    if (!rb) rb = GetComponent<engine::Rigidbody2D>();
    if (!fakeYDetector) fakeYDetector = GetComponentInChildren<FakeYDetector>(true);
    if (!surfaceDetector) surfaceDetector = GetComponentInChildren<SurfaceDetector>(true);
    if (!carBody) carBody = GetComponent<CarBody>();
    if (!carDamageIndicator) carDamageIndicator = GetComponent<CarDamageIndicator>();
    if (!carParticles) carParticles = GetComponent<CarParticles>();
    if (auto* fx = carParticles.lock()) fx->Init(*this);
    if (auto* fy = fakeYDetector.lock()) {
        fy->car = this;
        fy->rb = rb;
    }
    if (auto* controller = carController.lock()) jumpToken_ = controller->OnJump.Add([this] { OnJump(); });

    if (isPlayer && !xpCalculator) xpCalculator = std::make_unique<XPCalculator>(*this);

    // 1. The tutorial starts with an empty tank.
    nitroCharge = GameVars::tutorialLevel == -1 ? 1.0f : 0.0f;

    // 2. Upgrade levels and nitro values.
    speedLevel = gameData.GetUpgradeLevel(Upgrade::Speed, isPlayer, SavedUpgrade(&Save::PlayerSaveData::speedLevel));
    accelerationLevel =
        gameData.GetUpgradeLevel(Upgrade::Acceleration, isPlayer, SavedUpgrade(&Save::PlayerSaveData::accelerationLevel));
    gripLevel = 1;
    float nitroT = gameData.GetNitroT(SavedUpgrade(&Save::PlayerSaveData::nitroLevel));
    nitroDuration = gameData.GetNitroDuration(nitroT);
    nitroChargeTime = gameData.GetNitroChargeTime(nitroT);
    nitroSpeedMultiplier = gameData.GetNitroSpeed(nitroT);
    // A boost lasts half as long as a full nitro tank: 3 s of nitro gives 1.5 s.
    boostDuration = nitroDuration * 0.5f;
    isBombDrone = false;
    takenDamage = false;

    // 3. Role values.
    if (isPlayer) {
        GameVars::playerSlowDown = 0;
        auto* save = Save::SaveSystem::instance.lock();
        autoAccelerate = save && save->saveData.autoAccelerate;
        damageMultiplier = 1;
    } else {
        // The computer's factor goes into speedLevel before the speed range is worked out below,
        // so it also scales baseMaxSpeed, fullMaxSpeed and the cap in Step.
        speedLevel *= gameData.aiSpeed;
        // Rivals draw from a narrower and higher range than other computer cars. Step raises the
        // drawn level to 1 along the track.
        startAccelerationLevel = isRival ? engine::Random::Range(0.8f, 1.0f) : engine::Random::Range(0.4f, 1.0f);
        accelerationLevel = startAccelerationLevel;
    }

    // 4. The look-ahead noise's offset (unseeded), then the seeded draws.
    perlinOffset = engine::Random::Range(-999999.0f, 999999.0f);
    oilDuration = oilDurationRange.GetValue();
    // The discarded draw still advances the RNG sequence, so removing it would change what later
    // draws return.
    RNG::Range(0.15f, 2.0f);   // drawn and not used

    // 5. Splashes on entering water.
    if (auto* fy = fakeYDetector.lock()) enterWater_ = fy->OnEnterWater.Add([this](bool entered) { OnEnterWater(entered); });

    // 6. Grip and health.
    grip = settings.grip;
    // The player's health comes from the event and may start below full, which is why the
    // low-health state is worked out right after. Other cars start at 100 of 100.
    if (isPlayer && GameVars::eventData) {
        fullHealth = GameVars::eventData->data.fullHealth;
        startingHealth = health = GameVars::eventData->data.startingHealth;
    } else {
        hasHealth = true;
        health = fullHealth = startingHealth = 100;
    }
    SetLowHealth();

    // 7. The player's statics.
    if (isPlayer) {
        player = this;
        hasPlayer = true;
    }
    // 8. Computer cars drive at the event's pace.
    if (autoDrive && GameVars::eventData) aiMultiplier = GameVars::eventData->data.aiMultiplier;

    // 9. The developer's scripted runs of the player's car.
    const GameTests& tests = GameTests::Switches();
    if (isPlayer && tests.testEndMoment) StartRoutine(EndMomentTest());
    if (isPlayer && tests.testDeath) StartRoutine(DeathTest());
    overlay_ = engine::DebugGui::AddPanel([this] { DrawOverlay(); });

    // 10. Cars are drawn at about a third of their sprite size.
    transform().localScale = glm::vec3(0.35f);

    // 11. Speed range, stats and the last two seeded draws.
    baseMaxSpeed = settings.maxSpeed * speedLevel;
    // With a maxSpeed of 20, an extraMaxSpeed of 5 and a speed level of 1.2, the range runs from
    // 24 to 30. Step uses it to scale extraSpeedEffectsT.
    fullMaxSpeed = baseMaxSpeed + speedLevel * settings.extraMaxSpeed;
    const GameTests& switches = tests;
    // The test class wins over the model's class, and a car without a model yet is balanced;
    // SetModel chooses again once the model is known.
    myStats = &gameData.GetCarStat(switches.doCarClassTest ? switches.testCarClass
                                                           : (carBodyData ? carBodyData->carClass : CarClass::CarBalanced));
    droneSpeedMultiplier = settings.droneSpeedMultiplier.GetValue();
    rubberBandingGap = settings.rubberBandingGap.GetValue();
}

void Car::SetModel(const CarBodyData& model) {
    // The address is kept, so the model data must outlive the car or be replaced by another call.
    carBodyData = &model;
    if (auto* body = carBody.lock()) body->SetBody(model);
    if (auto* tints = carDamageIndicator.lock()) tints->Init(*this);
    const GameTests& switches = GameTests::Switches();
    myStats = &MasterManager::GameData().GetCarStat(switches.doCarClassTest ? switches.testCarClass : model.carClass);
}

// Draws the speed factor that a rival or opponent starts with. Step fades it to 1 along the track,
// so 1.2 has become 1.1 at the halfway mark.
void Car::SetExtraSpeed() { rivalExtraStartingSpeed = carDrivingSettings->rivalExtraStartingSpeed.GetValue(); }

void Car::MakeBombDrone() {
    // Awake clears this flag and sets health to 100, so the call has to come after Awake. The
    // drone's health is then limited by fullHealth in ApplyDamage.
    isBombDrone = true;
    SetHealth(MasterManager::GameData().bombDroneHealth);
}

// ---- nitro and boosts ----

void Car::SetNitro(bool held) {
    // This stores the request alone; Step burns the charge while it stands and the tank is above
    // zero. A release ends here, and the rest runs on a press.
    nitroToggle = held;
    if (!held) return;
    if (inAir) OnJump();   // a press in the air starts a jump spin
    if (GameVars::tutorialLevel >= 0 && !usedNitro) {
        usedNitro = true;
        if (auto* analytics = Analytics::instance.lock()) analytics->LogFTUEStep(2);
    }
    if (isPlayer) GameManager::PlayHaptic(1, 0);
    if (!GameVars::inMenu) EventsTaskList::RegisterTaskComplete(NitroCharge::UseNitro);
    OnNitroUsed.Invoke();
    // The shield is set anew on each press, even when the tank is empty.
    invulnerableTime = gameData_ ? gameData_->invulnerableTime : MasterManager::GameData().invulnerableTime;
}

void Car::AddNitroCharge(NitroCharge charge) {
    // Only the player earns charges, and none in the first tutorial race before its checkpoint.
    if (!isPlayer || GameVars::tutorialLevel == 0) return;
    OnNitroChargeAdded.Invoke(charge);
    EventsTaskList::RegisterTaskComplete(charge);
    // A tank at 0.9 given 0.25 stops at 1 and not 1.15. An award to a tank that is already full
    // reports OnNitroCharged again.
    nitroCharge += MasterManager::NitroChargers().GetNitroChargeAmount(charge);
    if (nitroCharge >= 1) {
        nitroCharge = 1;
        OnNitroCharged.Invoke();
    }
}

void Car::FillNitro() {
    nitroCharge = 1;
    OnNitroCharged.Invoke();
}

void Car::Boost() {
    ++boostNumber;
    if (isPlayer) AudioController::PlayClip(MasterManager::AudioReferences().GetBoostSound(boostNumber));
    boostOn = true;
    invulnerableTime = gameData_ ? gameData_->invulnerableTime : MasterManager::GameData().invulnerableTime;
    // The time is set and not added, so a boost that arrives during another one restarts the full
    // duration.
    boostTime = boostDuration;
}

void Car::BoostPlate() {
    // Computer cars get no charge from the plate, as AddNitroCharge returns early for them, but
    // they do get the boost below.
    AddNitroCharge(NitroCharge::BoostPlate);
    Boost();
    if (isPlayer) GameManager::PlayHaptic(1, 0);
}

void Car::SetSkidding(bool value) {
    // Step calls this on every physics step it completes, so the early return lets the tyres hear
    // changes alone.
    if (value == isSkidding) return;
    isSkidding = value;
    for (auto& tyre : tyreSkids)
        if (auto* skid = tyre.lock()) skid->IsSkidding(value);
}

void Car::ChangedPos(int change) {
    auto* manager = TrackManager::instance.lock();
    Car* other = nullptr;
    // A negative change is a gain. A car moving from 4th to 3rd has racePosition 3 and change -1,
    // and 3 + 1 finds the car it passed in 4th. If that car is no rival, neither side reacts.
    if (!manager || !manager->GetCarAtPos(racePosition - change, other) || !other || !other->isRival) return;
    auto* mine = emojis.lock();
    auto* theirs = other->emojis.lock();
    if (change < 0) {
        if (mine) mine->ShowPositive();
        if (theirs) theirs->ShowNegative();
    } else {
        if (mine) mine->ShowNegative();
        if (theirs) theirs->ShowPositive();
    }
}

// ---- damage and health ----

void Car::SetLowHealth() {
    // Low means strictly under a fifth: 19 of 100 is low and 20 is not. A fullHealth of 0 counts
    // as not low, which also avoids the division.
    bool low = fullHealth > 0 && health / fullHealth < 0.2f;
    if (low == isLowHealth) return;
    isLowHealth = low;
    if (auto* fx = carParticles.lock()) fx->PlayLowHealth(low);
}

void Car::OnJump() {
    // This runs both from the controller's jump event and from a nitro press in the air, so one
    // touch can serve as a start boost or as a trick.
    const GameData& gameData = gameData_ ? *gameData_ : MasterManager::GameData();
    // 1. Start boost: a touch in the race's first moments.
    auto* manager = TrackManager::instance.lock();
    if (manager && manager->raceActive) {
        float window = GameTests::Switches().alwaysTurboBoost ? 2.0f : gameData.startBoostWindow;
        if (manager->raceTime < window) {
            // The timer does more than mark the boost: while it runs, ApplyDamage ignores hits and
            // HitCar throws the cars that the player touches.
            startBoostTime = gameData.startBoostTime;
            Boost();
        }
    }
    // 2. Jump spin: once per jump, while in the air.
    if (!inAir || didJump) return;
    if (auto* fx = carParticles.lock()) fx->DoTrick();
    AddNitroCharge(NitroCharge::JumpSpin);
    auto* game = GameManager::instance.lock();
    if (game) game->GetEventCoins(EventCoinType::JumpSpin, 1);
    if (auto* save = Save::SaveSystem::instance.lock(); save && !save->saveData.doneJumpSpinFTUE)
        save->saveData.doneJumpSpinFTUE = true;
    if (game) game->DoneJumpSpin();
    // The mark blocks a second trick until FrameUpdate ends the spin or Step finds the car on the
    // ground. Landing while it is still set earns a boost.
    didJump = true;
    spinAmount = 360;
    spinTime = spinStartTime = 0.25f;
    if (rb && currentPoint) {   // the same speed, along the road
        glm::vec2 velocity = rb->velocity();
        rb->SetVelocity(currentPoint->direction * std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y));
    }
}

void Car::HitRamp() {
    AddNitroCharge(NitroCharge::Jump);
    // Computer cars stop here, and the player's car starts the jump lesson at its first ramp
    // alone.
    if (!isPlayer || doneJumpSpinFTUE) return;
    doneJumpSpinFTUE = true;
    if (auto* game = GameManager::instance.lock()) game->JumpFTUESequence();
}

void Car::GetCoin() {
    if (auto* game = GameManager::instance.lock()) game->GetEventCoins(EventCoinType::Pickup, 1);
}

void Car::CoinSign() {
    AddNitroCharge(NitroCharge::CoinSign);
    if (auto* game = GameManager::instance.lock())
        game->GetEventCoins(EventCoinType::Pickup, MasterManager::GameData().coinsInCoinSign);
    if (isPlayer) GameManager::PlayHaptic(1, 0);
}

void Car::Checkpoint() {
    AddNitroCharge(NitroCharge::CheckPoint);
    if (!isPlayer) return;
    if (auto* bubble = emojis.lock()) bubble->ShowPositive();
    // The first tutorial race moves on at its checkpoint. Raising the level to 1 also lifts the
    // block in AddNitroCharge, which returned early for the award above, so FillNitro fills the
    // tank directly.
    if (GameVars::tutorialLevel != 0) return;
    if (auto* analytics = Analytics::instance.lock()) analytics->LogFTUEStep(1);   // "checkpoint"
    GameVars::tutorialLevel = 1;
    if (auto* menu = MenuUI::instance.lock()) menu->TutorialCheckpoint();   // the nitro button shows
    FillNitro();
}

void Car::SetHealth(float value) {
    health = value;
    // Damage of 0 skips the shield and the hit tints but still runs the clamp, the low-health
    // check, the death check and OnHealthChanged.
    ApplyDamage(0);
}

// Positive amounts hurt, negative ones heal and 0 refreshes the state. The conditions below stop
// healing as well as damage.
void Car::ApplyDamage(float amount) {
    // 1. Health is off for the race, for this car, while the player's nitro burns, or after the finish.
    if (!hasHealth || !GameVars::healthEnabled || (isPlayer && nitroOn) || finished) return;

    // 2. A hit ends a coin boost, and does nothing during the short shield after a boost.
    if (amount > 0) {
        // The coin boost goes before the shield is checked, so a hit that costs no health still
        // ends it.
        hasCoinBoost = false;
        coinBoost = 0;
        if (invulnerableTime > 0 || startBoostTime > 0) return;
        // A class health of 0 counts as 1 to avoid dividing by zero. A hit of 10 with
        // damageMultiplier 1, dynamicDamage 0.8 and class health 1.25 costs 6.4. Healing skips
        // this scaling.
        float classHealth = myStats && myStats->health != 0 ? myStats->health : 1.0f;
        amount = amount * damageMultiplier * dynamicDamage / classHealth;
    }

    // 3. The tints.
    auto* tints = carDamageIndicator.lock();
    if (amount > 0) {
        takenDamage = true;
        if (tints) tints->TakeDamage();
    } else if (amount < 0 && tints) {
        tints->GainHealth();
    }

    // 4. The demo race behind the menus shows the hits and keeps its health.
    if (!GameVars::isDemoScene) health -= amount;
    // The clamp comes before both checks below, so a hit larger than the remaining health leaves
    // exactly 0 and healing stops at fullHealth.
    health = Clamp(health, 0.0f, fullHealth);
    SetLowHealth();

    // 5. The wreck is reported once.
    if (health <= 0 && !markedAsDead) {
        OnDeath.Invoke();
        if (tints) tints->Death();
        if (auto* fx = carParticles.lock()) fx->PlayExplosion();
        if (isPlayer) {
            AudioController::PlayClip(MasterManager::AudioReferences().GetExplosionSound());
            if (auto* menu = MenuUI::instance.lock()) menu->GameOver();
        }
        // The mark goes on after the OnDeath handlers have run, so a handler must not damage this
        // car again or it would enter this block a second time.
        markedAsDead = true;
    }

    // 6. Told, tinted when dead, felt.
    OnHealthChanged.Invoke();
    if (health <= 0)
        if (auto* body = carBody.lock()) body->SetDead(true);
    Vibrate();
}

void Car::DoDamage(bool spin, float amount, float maxSpeedSlowDown, float slowDown, float maxRotation) {
    (void)maxRotation;
    // ApplyDamage may ignore the hit, but the loss of speed below still applies. A slowDown of
    // 0.25 keeps 75 percent of the velocity, and maxSpeedSlowDown cuts the built-up extra speed
    // time in the same way.
    ApplyDamage(amount);
    if (rb) {
        rb->SetAngularVelocity(0);
        rb->SetVelocity(rb->velocity() * (1 - slowDown));
    }
    extraSpeedTime *= 1 - maxSpeedSlowDown;
    Vibrate();
    // A spin that is already running is left to finish. The amount is a number of whole turns, so
    // the body looks unturned both when the spin starts and when it ends.
    if (spin && spinTime <= 0) {
        spinAmount = 360.0f * float(engine::Random::Range(1, 4));
        spinTime = spinStartTime = engine::Random::Range(1.0f, 2.0f);
    }
}

void Car::HealthPlate() {
    // The negative amount heals, and it goes through the same conditions as damage, so a plate
    // crossed while the player's nitro burns gives no health.
    ApplyDamage(-MasterManager::GameData().healthGainedHealthPlate);
    if (!isPlayer) return;
    Vibrate();
    if (!GameVars::inMenu) EventsTaskList::RegisterTaskComplete(NitroCharge::UseHealthPad);
}

void Car::Vibrate() const {
    if (isPlayer) GameManager::PlayHaptic(1, 0);
}

// ---- contacts ----

void Car::OnTriggerEnter2D(engine::Collider2D& other) {
    // A car in the air passes over trigger obstacles and oil.
    if (inAir) return;
    auto* obstacle = other.gameObject().GetComponent<TrackObstacle>();
    if (!obstacle) return;
    if (obstacle->isOil) {
        // Oil does no damage and takes no speed; it starts the timer that cuts side grip to a
        // tenth in Step.
        StartOil();
        return;
    }
    float damage = obstacle->GetDamage(Length(velocity), carDrivingSettings->maxSpeed);
    DoDamage(obstacle->spinPlayerOut, damage, obstacle->maxSpeedSlowDown, obstacle->slowDown, 0);
}

void Car::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject& other = collision.gameObject();
    // 1. A wreck on the road goes up and hurts.
    if (auto* wreck = other.GetComponent<CarWreck>()) {
        wreck->Explode();
        ApplyDamage(MasterManager::GameData().carWreckHitDamage);
        return;
    }
    // 2. An obstacle.
    if (auto* obstacle = other.GetComponent<TrackObstacle>()) {
        // The speed is the one Step stored last, because the contact may already have changed the
        // body's own velocity.
        float damage = obstacle->GetDamage(Length(velocity), carDrivingSettings->maxSpeed);
        DoDamage(obstacle->spinPlayerOut, damage, obstacle->maxSpeedSlowDown, obstacle->slowDown, 0);
        if (isPlayer && xpCalculator) xpCalculator->AddDestruction(obstacle->destructionPoints);
        if (auto* fx = carParticles.lock()) fx->ImpactDust();
        return;
    }
    // 3. Another car.
    if (auto* car = other.GetComponent<Car>()) HitCar(*car, collision.relativeVelocity);
}

void Car::HitCar(Car& other, glm::vec2 relativeVelocity) {
    // The relative speed decides what kind of contact this is: up to 3 can be a nudge, above 3 can
    // be a take-down, and the damage below grows with it.
    const float r = Length(relativeVelocity);
    auto ignoreEachOther = [&] {
        // Nothing in this class switches the collision between the pair back on.
        if (bodyCollider && other.bodyCollider) engine::Physics2D::IgnoreCollision(*bodyCollider, *other.bodyCollider);
    };

    // 1. The start boost shoves the field aside at no cost to the player.
    if (isPlayer && startBoostTime > 0) {
        // The other car is thrown, the pair stops colliding, and the player gets back the velocity
        // stored by Step, which undoes the push of the contact. The damage further down is then
        // stopped by startBoostTime.
        other.StartBoostNudge(position, velocity);
        ignoreEachOther();
        if (rb) rb->SetVelocity(velocity);
    }
    bool tookDown = false;
    if (isPlayer && !other.isPlayer) {
        // 2. A gentle touch is a nudge.
        if (r <= 3 && nudgeCoolDown <= 0) {
            AddNitroCharge(NitroCharge::Nudge);
            // FrameUpdate counts this down, so resting against a car earns at most about one nudge
            // a second.
            nudgeCoolDown = 1;
        }
        // 3. With nitro, a hard hit from behind takes the other car down; without, the field surges.
        if (nitroOn && lastTakeDownTime > 5) {
            // The half unit lets a car that is nearly level count as behind: with the other car at
            // y 10, the player qualifies at 10.4 but not at 10.5.
            if (position.y < other.position.y + 0.5f && r > 3) {
                other.TakeDown(position, velocity);
                tookDown = true;
                AddNitroCharge(NitroCharge::TakeDown);
                if (auto* game = GameManager::instance.lock()) game->GetEventCoins(EventCoinType::TakeDown, 1);
                lastTakeDownTime = 0;
                OnTakeDown.Invoke(other);
            }
        } else {
            // The value works on the computer cars and not on the player: Step raises their
            // acceleration and speed while it lasts. This branch also runs with nitro on when the
            // last take-down was 5 s ago or less.
            GameVars::playerSlowDown = 1;
        }
    }

    // 4. In the air, spinning or past the line the two cars stop touching for good.
    if (inAir || spinTime > 0 || finished || other.finished) {
        ignoreEachOther();
        return;
    }
    // Step looks at the length of this vector alone. A relative speed of 12 gives 0.12, which is
    // over its 0.1 limit and turns off the ordinary pull toward the race line.
    if (isPlayer || other.isPlayer) externalForce = relativeVelocity * 0.01f;
    // Damage rises in a straight line from 0 at a relative speed of 0.5 to 10 at 8; a speed of
    // 4.25 costs 5. A car that has just made a take-down pays nothing.
    float damage = Clamp01((r - 0.5f) / 7.5f) * 10;
    if (!tookDown) ApplyDamage(damage);
    if (auto* fx = carParticles.lock()) fx->ImpactSparks();
    // The combo's aggression points: the damage times ten, halves rounded to even.
    if (isPlayer && xpCalculator) xpCalculator->AddAggression(int(std::nearbyint(damage * 10)));
}

// The take-down's throw: along the mean of away from the other car and one side of the road,
// up into the air.
void Car::Throw(glm::vec3 otherPosition, glm::vec2 hitVelocity) {
    glm::vec3 away3 = transform().position() - otherPosition;
    float awayLength = std::sqrt(away3.x * away3.x + away3.y * away3.y + away3.z * away3.z);
    // If both cars stand on the same spot there is no direction away, and the throw goes to the
    // side alone.
    glm::vec2 away = awayLength > 1e-5f ? glm::vec2(away3) / awayLength : glm::vec2(0);
    glm::vec2 side = Ulvo::RotateVector2(RoadPoint().direction, engine::Random::Range(0, 2) == 0 ? -90.0f : 90.0f);
    // Away (1, 0) and side (0, 1) average to (0.5, 0.5). With a hit speed of 10 that gives (5.5,
    // 5.5), a speed of about 7.8.
    if (rb) rb->SetVelocity(LerpUnclamped(away, side, 0.5f) * Length(hitVelocity) * 1.1f);
    if (auto* fy = fakeYDetector.lock()) fy->airSpeed = 1;
    if (auto* fx = carParticles.lock()) fx->TakeDown();
}

void Car::TakeDown(glm::vec3 otherPosition, glm::vec2 hitVelocity) {
    // Behind the menus and in the demo the car is neither thrown nor damaged.
    if (GameVars::isDemoScene || GameVars::inMenu) return;
    if (auto* manager = TrackManager::instance.lock()) manager->DoTakeDown(*this);
    if (auto* hud = GameplayMenu::instance.lock()) hud->TakeDown();
    GameManager::PlayHaptic(1, 0);
    ApplyDamage(MasterManager::GameData().takeDownDamage);
    Throw(otherPosition, hitVelocity);
    // The flag lets Step skip its speed cap, so the throw keeps its speed. FrameUpdate clears it
    // when the spin ends.
    inTakeDown = true;
    spinTime = spinStartTime = 3;   // real time: it plays out in full in the slow motion
    spinAmount = 1440;
}

// The throw comes without damage, spin or the inTakeDown flag, so Step's speed cap still holds for
// the shoved car.
void Car::StartBoostNudge(glm::vec3 otherPosition, glm::vec2 hitVelocity) { Throw(otherPosition, hitVelocity); }

void Car::HitZombie(bool boomer, glm::vec2 zombiePosition) {
    if (boomer) {
        // A boomer leaves the car a fifth of its speed, and that holds even when ApplyDamage
        // ignores the damage.
        if (rb) rb->SetVelocity(rb->velocity() * 0.2f);
        ApplyDamage(MasterManager::GameData().boomerHitDamage);
    } else if (auto* game = GameManager::instance.lock()) {
        game->GetEventCoins(EventCoinType::Pickup, 1);
    }
    if (!isPlayer) return;
    GameManager::PlayHaptic(0.8f, 1);
    // Half the splats would leave dirt on the body at lerp(car, zombie, 0.4..0.8); the body has
    // no dirt layer, so only the draws are kept (they move the later unseeded draws).
    if (engine::Random::Range(0, 2) == 0) (void)engine::Random::Range(0.4f, 0.8f);
    (void)zombiePosition;
}

// ---- oil and water ----

void Car::StartOil() {
    // A second patch restarts the timer. The oil ends when FrameUpdate reaches oilDuration, or
    // earlier when power is pressed anew and Step calls RemoveOil.
    oilTime = 0;
    hasOil = true;
    if (auto* fx = carParticles.lock()) fx->DoOilParticles(true);
}

// This is the early recovery; oil that wears off by itself is cleared in FrameUpdate without the
// blink.
void Car::RemoveOil() {
    if (auto* fx = carParticles.lock()) fx->DoOilParticles(false);
    hasOil = false;
    StartRoutine(RecoverBlink());
}

engine::Routine Car::RecoverBlink() {
    auto* sprite = recoverSprite.lock();
    if (!sprite) co_return;
    sprite->SetActive(true);
    sprite->SetActive(false);
    // Twelve waits of 0.075 s make 0.9 s. The sprite turns on at the odd waits, six flashes in
    // all, and the test against 12 makes sure it ends switched off.
    for (int wait = 1; wait <= 12; ++wait) {
        co_await engine::WaitForSeconds{0.075f};
        // The sprite may be destroyed during a wait, so the reference is locked again each time.
        if (!(sprite = recoverSprite.lock())) co_return;
        sprite->SetActive(wait < 12 && !sprite->activeSelf());
    }
}

void Car::OnEnterWater(bool entered) {
    if (!entered || !waterParticles) return;
    auto& splash = engine::GameObject::Instantiate(waterParticles, nullptr, "Water Splash");
    splash.transform().SetPosition(position);
}

// ---- the continue ----

void Car::Restore() {
    if (auto* tints = carDamageIndicator.lock()) tints->Restore();
    const CurveRoadPoint& point = RoadPoint();
    glm::vec3 centre{point.roadCenter.x, point.roadCenter.y, 0};
    // The transform, the body and the stored position move together. A body left behind would
    // bring the car back to its old place, because Step reads the position from it.
    transform().SetPosition(centre);
    if (rb) {
        rb->SetPosition({centre.x, centre.y});
        rb->SetRotation(RoadRotationOf(point));
    } else {
        transform().SetLocalAngle(RoadRotationOf(point));
    }
    position = centre;
    // Health is set here rather than through the damage rules: those drop healing while the
    // player's nitro burns, which would swallow a continue paid for with an advert.
    health = Clamp(health + 100, 0.0f, fullHealth);
    SetLowHealth();
    if (auto* tints = carDamageIndicator.lock()) tints->GainHealth();
    OnHealthChanged.Invoke();
    if (auto* body = carBody.lock()) body->SetDead(false);
    nitroCharge = 1;
    StartRoutine(ClearDeathMark());
}

engine::Routine Car::ClearDeathMark() {
    // For three real seconds after a continue the car can lose health again, but ApplyDamage does
    // not report another wreck while the mark stands.
    co_await engine::WaitForSecondsRealtime{3};
    markedAsDead = false;
}

// ---- developer ----

void Car::SkipToTheEnd() {
    if (auto* manager = TrackManager::instance.lock()) SkipTo(manager->skipToTheEndPoint, carDrivingSettings->maxSpeed);
}

void Car::SkipToTheActualEnd() {
    if (auto* manager = TrackManager::instance.lock())
        SkipTo(manager->skipToTheActualEndPoint, carDrivingSettings->maxSpeed * 0.1f);
}

void Car::SkipTo(int roadPointIndex, float speed) {
    auto* manager = TrackManager::instance.lock();
    if (!manager || manager->roadPoints.empty()) return;
    const CurveRoadPoint& point = manager->GetRoadPoint(roadPointIndex);
    // The skip lands on the race line, while Restore uses the centre of the road. The car faces
    // and moves along the road's direction there.
    glm::vec3 at{point.raceLine.x, point.raceLine.y, 0};
    transform().SetPosition(at);
    position = at;
    if (rb) {
        rb->SetPosition(point.raceLine);
        rb->SetRotation(RoadRotationOf(point));
        rb->SetVelocity(point.direction * speed);
    }
}

void Car::DrawOverlay() const {
    if (!showGUI) return;
    char value[32];
    std::snprintf(value, sizeof value, "%g", double(GameVars::playerSlowDown));
    const std::string text = "GameVars.playerSlowDown:" + std::string(21, ' ') + value + "\n";
    const glm::vec2 box{500, 300};
    engine::DebugGui::Box({10, 10}, box, {0, 0, 0, 0.3f});
    engine::DebugGui::Label(text, {10, 10}, box, 40, engine::Color::White());
    engine::DebugGui::Label(text, {10, 12}, box, 40, engine::Color::Black());
}

engine::Routine Car::DeathTest() {
    if (auto* switches = GameTests::instance.lock()) switches->playerAIDrive = true;
    co_await engine::WaitForSeconds{6};
    if (auto* game = GameManager::instance.lock()) game->GetEventCoins(EventCoinType::Pickup, 56);
    // This goes through the usual scaling and conditions, so it wrecks the car when the scaled
    // damage reaches its remaining health.
    ApplyDamage(100);
}

engine::Routine Car::EndMomentTest() {
    co_await engine::WaitForSecondsRealtime{0.5f};
    if (GameVars::isDemoScene) co_return;
    if (auto* game = GameManager::instance.lock()) game->GetEventCoins(EventCoinType::Pickup, 56);
    std::vector<EventPageTask> tasks;
    auto* save = Save::SaveSystem::instance.lock();
    // The tasks are copied, so the loop below does not depend on the events list staying alive
    // across its waits.
    if (auto* list = EventsList::instance.lock(); list && save) tasks = list->GetTaskList(save->saveData.taskPageListNum).tasks;
    // Half of each task's count is played, rounded down: a count of 5 gives 2 charges.
    for (const EventPageTask& task : tasks)
        for (int k = 0; k < task.count / 2; ++k) {
            AddNitroCharge(task.nitroCharge);
            co_await engine::WaitForSeconds{0.1f};
        }
    SkipToTheActualEnd();
    // The velocity is cleared at every fixed update for half a second, because Step would
    // otherwise drive the car over the line during the hold.
    for (float held = 0; held < 0.5f; held += engine::Time::fixedDeltaTime) {
        if (rb) rb->SetVelocity({0, 0});
        co_await engine::WaitForFixedUpdate{};
    }
    if (rb) rb->SetVelocity({0, 10});
    co_await engine::WaitForSeconds{1};
}

void Car::OnDestroy() {
    if (auto* manager = TrackManager::instance.lock()) manager->RemoveCar(*this);
    // The static is cleared only while it still points at this car, so destroying an old car does
    // not remove a newer player.
    if (isPlayer && player.lock() == this) {
        player.reset();
        hasPlayer = false;
    }
}

// ---- start-up ----

void Car::StartCar() {
    // Further calls are ignored, so the car is added to the manager once.
    if (started_) return;
    started_ = true;
    StartRoutine(StartUp());
}

engine::Routine Car::StartUp() {
    auto* manager = TrackManager::instance.lock();
    if (!manager) co_return;
    // The car registers before the wait, so the manager already knows it while the track is still
    // starting up.
    manager->AddCar(*this);
    if (isPlayer) {
        mph = 0;
        // This holds for the time before the race is active; after that Step works out the
        // player's autoDrive on every step.
        if (manager->rollingStart || GameTests::Switches().playerAIDrive) autoDrive = true;
    }
    if (auto* detector = surfaceDetector.lock()) detector->isPlayer = isPlayer;

    while (!manager->finishedStartingUp) {
        co_await engine::NextFrame{};
        // The track may go away while this routine sleeps, so the manager is locked again after
        // each wait and the start is dropped without it.
        manager = TrackManager::instance.lock();
        if (!manager) co_return;
    }
    co_await engine::WaitForSecondsRealtime{0.1f};

    const GameData& gameData = MasterManager::GameData();
    const GameTests& switches = GameTests::Switches();
    dynamicAISpeed = gameData.GetDynamicAISpeed(GameTests::DynamicAttempts(), switches.disableDynamicAISpeed);
    dynamicDamage = gameData.GetDynamicDamage(GameTests::DynamicAttempts(), switches.disableDynamicDamage);
    if (isPlayer)
        if (auto* fog = Fog::instance.lock()) fog->SetCar(transform());   // the fog keeps ahead of the player
    if (auto* audio = carAudio.lock()) audio->Init();   // the engine sounds, once the model is given

    manager = TrackManager::instance.lock();
    if (!manager || !rb) co_return;
    // The track's own rolling start sends the car straight up +y. The demo or the game setting
    // replaces that with the same speed along the road.
    if (manager->rollingStart) rb->SetVelocity({0, carDrivingSettings->maxSpeed});
    auto* settings = GameSettings::instance.lock();
    if (GameVars::isDemoScene || (settings && settings->rollingStart))
        rb->SetVelocity(RoadPoint().direction * carDrivingSettings->maxSpeed);
    // FrameUpdate sets the grip when the surface changes, so a car that starts on its default
    // surface needs this first call.
    SetSurfaceGrip();
}

// ---- the frame ----

void Car::Update() {
    if (!GameVars::sceneInitialised) return;
    FrameUpdate(engine::Time::deltaTime);
    if (xpCalculator) xpCalculator->Calculate(engine::Time::deltaTime);
}

void Car::SetSurfaceGrip() {
    const CarDrivingSettings& s = *carDrivingSettings;
    // A surface without a case throws here and in Step's speed switch, so a new one has to be
    // added to both.
    switch (mySurface) {
        case Surface::Tarmac: surfaceGrip = s.tarmacGrip; break;
        case Surface::Road: surfaceGrip = s.roadGrip; break;
        case Surface::RoadEdge: case Surface::RoadEnd: surfaceGrip = s.roadEdgeGrip; break;
        case Surface::Track: surfaceGrip = s.trackGrip; break;
        default: throw ArgumentOutOfRangeError("mySurface");
    }
}

void Car::FrameUpdate(float dt) {
    auto* manager = TrackManager::instance.lock();
    const CarDrivingSettings& s = *carDrivingSettings;

    // 1. The player's nudge cool-down; whether a computer car is in view, every fourth frame.
    if (isPlayer) {
        if (nudgeCoolDown > 0) nudgeCoolDown -= dt;
        onScreen = true;
    } else if ((engine::Time::frameCount & 3) == 0) {
        // The margin of a tenth of the view counts a car at 1.05 as visible and one at 1.2 as not.
        // Without a camera the last answer stays.
        if (auto* cam = GameVars::cam.lock()) {
            glm::vec3 p = cam->WorldToViewportPoint(position);
            onScreen = p.x >= -0.1f && p.x <= 1.1f && p.y >= -0.1f && p.y <= 1.1f;
        }
    }

    // 2. Oil wears off.
    if (hasOil) {
        oilTime += dt;
        if (oilTime >= oilDuration) {
            hasOil = false;
            if (auto* fx = carParticles.lock()) fx->DoOilParticles(false);
            // The length of the next spill is drawn here, once the current one has worn off.
            oilDuration = oilDurationRange.GetValue();
        }
    }

    // 3. A spin runs on real time.
    if (spinTime > 0) {
        spinTime -= engine::Time::unscaledDeltaTime;
        if (spinTime < 0) {
            // The end of the spin also ends what depended on it: another trick becomes possible,
            // and a thrown car comes back under Step's speed cap.
            spinTime = 0;
            didJump = false;
            inTakeDown = false;
        }
        // The angle runs down from spinAmount to 0, fast at first and slow at the end. Halfway
        // through the time, a 360-degree spin stands at about 105 degrees. It turns the body's
        // container and leaves the physics rotation alone.
        if (auto* body = carBody.lock())
            body->SetContainerRotation(
                Clamp01(EasingFunction::EaseInSine(0, 1, spinStartTime > 0 ? Clamp01(spinTime / spinStartTime) : 0.0f)) *
                spinAmount);
    }

    // 4. The driver's name shows before the start, and a rival's while it is away from the player.
    bool raceActive = manager && manager->raceActive;
    if (isRival || isPlayer)
        showingDriverName = !raceActive || (isRival && actualDistanceFromPlayer > showDriverNameAtDistance);

    // 5. The surface under the car.
    auto* detector = surfaceDetector.lock();
    if (detector && detector->mySurface != mySurface) {
        mySurface = detector->mySurface;
        SetSurfaceGrip();
    }

    // 6. Road point and look-ahead: a point wandering across a band over the race line ahead,
    // moved against where the car's heading would take it.
    if (TrackManager::initialised && detector) {
        // When the detector has no point, the last known one stays in use.
        if (detector->curveRoadPoint) currentPoint = detector->curveRoadPoint;
        lookAheadNormal = detector->lookAheadNormal;
        glm::vec2 P = detector->lookAheadPoint, N = lookAheadNormal;
        float variation = s.maxAutoDriveVariation;
        // The band reaches variation to each side of the look-ahead point, and a noise value of
        // 0.5 lands on the point itself. The car's own perlinOffset keeps cars from wandering in
        // step.
        glm::vec2 bandStart = P - variation * N, bandEnd = P + variation * N;
        float t = engine::Mathf::PerlinNoise(float(engine::Time::time) * s.perlinSpeed, perlinOffset);
        glm::vec2 Q = LerpUnclamped(bandStart, bandEnd, t);
        glm::vec2 p{position.x, position.y};
        glm::vec2 u = rb ? Normalized(rb->velocity()) : glm::vec2(0);
        // The point the car would reach on its present heading is compared with Q, and part of the
        // miss is taken off. From (0, 0) heading (0, 1) with Q at (3, 4), it would reach (0, 5), a
        // miss of (-3, 1); an amount of 0.5 moves the aim to (4.5, 3.5).
        lookAheadPoint = Q - (p + u * Length(Q - p) - Q) * s.lookAheadCompensationAmount;
    }

    // 7. Past the finish line.
    if (manager) finished = (rb ? rb->position().y : transform().position().y) >= manager->finishLineY;
    // The finish report and the co-driver's path below belong to the player.
    if (!isPlayer) return;

    // 8. The finish is reported once, the first time the player crosses the line.
    if (finished && !reportedFinish_) {
        reportedFinish_ = true;
        GameVars::lastPos = racePosition;
        if (auto* game = GameManager::instance.lock())
            game->PlayerFinished(racePosition, Ulvo::TimeString(manager ? manager->raceTime : 0.0f));
        LaunchOptions::lastPlace = racePosition;
    }

    // 10. The co-driver's path: one warning per corner, on entering its radius.
    if (inPath && pathList.size() >= 3) {
        const glm::vec2 next = pathList[size_t(currentPathIndex + 1)];
        if (position.y > next.y) {
            // A warning needs the corner after the next one too, so the path ends two short of its
            // size: with 5 points, index 2 still reads points 3 and 4, and index 3 ends it.
            if (++currentPathIndex >= int(pathList.size()) - 2) inPath = false;
        } else {
            float d = Length(glm::vec2(position.x, position.y) - next);
            // Comparing with the previous distance makes the warning fire on the way into the
            // radius and not on each frame inside it, so the distance has to be stored every time.
            if (d < turnWarning && currentPathDistance >= turnWarning) {
                OnTurnWarning.Invoke(currentPathIndex);
                if (auto* coDriver = CoDriver::instance.lock())
                    coDriver->DoWarning(pathList[size_t(currentPathIndex)], next, pathList[size_t(currentPathIndex + 2)]);
            }
            currentPathDistance = d;
        }
    }
}

// ---- the physics step ----

void Car::FixedUpdate() { Step(engine::Time::fixedDeltaTime); }

// The order matters. The aim and the speed limit S come first, then power, drag, force and
// rotation, and last the cap and the pull toward the race line. S keeps changing on the way, so
// each use sees the factors applied up to that point.
void Car::Step(float dt) {
    // 1. Gate and grid revving.
    if (!GameVars::sceneInitialised || !rb) return;
    auto* manager = TrackManager::instance.lock();
    if (!manager) return;
    const CarDrivingSettings& s = *carDrivingSettings;
    const GameData& gameData = *gameData_;
    const GameTests& switches = GameTests::Switches();
    CarController* controller = carController.lock();
    Car* playerCar = manager->player;
    // This counts before the returns below, so the 5 s that HitCar asks for between take-downs
    // also pass on the grid.
    lastTakeDownTime += dt;
    if (isPlayer && !finished && !manager->raceActive && controller) {
        if (controller->powerOn && !powerOn)
            if (auto* audio = carAudio.lock()) audio->PlayRevvingClip();   // revving on the grid
        powerOn = controller->powerOn;
    }

    // 2. Countdowns; before the start nothing moves the cars.
    if (startBoostTime > 0) startBoostTime -= dt;
    if (invulnerableTime > 0) invulnerableTime -= dt;
    // Once the player has finished, the cars keep moving even if the race is no longer active.
    if (!manager->raceActive && !(playerCar && playerCar->finished)) return;

    const CurveRoadPoint& point = RoadPoint();
    // The stored rotation is used when the point really is the manager's own element at that
    // index, checked by address. Any other point has its rotation worked out here.
    const float pointRotation = size_t(point.index) < manager->roadRotations.size() && &manager->roadPoints[size_t(point.index)] == &point
                                    ? manager->roadRotations[size_t(point.index)]
                                    : RoadRotationOf(point);

    // 3. Road stress rises eased and falls at once.
    if (point.stress > roadStress) roadStress += (point.stress - roadStress) * Clamp01(dt * 10);
    else roadStress = point.stress;
    glm::vec2 bodyPosition = rb->position();
    position = {bodyPosition.x, bodyPosition.y, 0};

    // 4. The player's collision slow-down decays.
    if (isPlayer && GameVars::playerSlowDown > 0) {
        // Aiming at -0.05 and not 0 lets the value reach zero in a limited time: from 1 it falls
        // under 0.2 after about 1.4 s and ends after about 3 s.
        GameVars::playerSlowDown = engine::Mathf::Lerp(GameVars::playerSlowDown, -0.05f, dt);
        if (GameVars::playerSlowDown < 0) GameVars::playerSlowDown = 0;
    }

    // 5. Boost end.
    if (boostOn) {
        boostTime -= dt;
        if (boostTime <= 0) {
            boostOn = false;
            boostTime = 0;
        }
    }

    // 6. Nitro burns while the button is held; otherwise the tank fills, without a cap.
    if (nitroToggle && nitroCharge > 0) {
        // With a nitroDuration of 4, a full tank lasts 4 s of holding, unless the infinite switch
        // is on.
        if (!switches.infiniteNitro) nitroCharge -= dt / nitroDuration;
        nitroOn = true;
    } else {
        nitroCharge += dt / nitroChargeTime;
        nitroOn = false;
    }

    // 7. Race-line direction.
    raceLineDirection = LerpUnclamped(raceLineDirection, point.direction, Clamp01(dt * 4));

    // 8. The player drives itself under the developer switch, in the demo and after the finish.
    if (isPlayer) autoDrive = switches.playerAIDrive || GameVars::isDemoScene || finished;

    // 9. Target point.
    glm::vec2 target;
    glm::vec2 here{position.x, position.y};
    if (autoDrive) {
        target = lookAheadPoint;
    } else if (controller && (controller->powerOn || autoAccelerate)) {
        target = controller->aimPoint;
    } else if (controller) {
        // With no power held, the controller's angle turns back to the road by the shorter way. At
        // 30 degrees off, a step of 0.02 and a multiplier of 5 take away a tenth, or 3 degrees.
        controller->angle += DeltaAngle(controller->angle, pointRotation) * Clamp01(dt * s.helperSteeringMultiplier);
        target = controller->aimPoint;
    } else {
        throw std::logic_error("a car without a controller must drive itself");
    }
    if (autoDrive && directlyInFrontOfPlayer && playerCar) {
        glm::vec2 playerHere{playerCar->position.x, playerCar->position.y};
        // A computer car just ahead of the player moves into its path: at distance 3 it aims
        // halfway toward a point 6 units in front of the player. The dot below uses raw
        // velocities, so it also depends on speed.
        float d = Length(here - playerHere);
        if (d < 5 && Dot(rb->velocity(), playerCar->velocity) > 0.6f)
            target = LerpUnclamped(target, playerHere + Normalized(playerCar->velocity) * (2 * d), 0.5f);
    }

    // 10. Speed limit.
    float speed = Length(rb->velocity());
    float n;
    if (nitroOn || boostOn) {
        n = nitroSpeedMultiplier;
        easedNitroSpeedMultiplier = n;
    } else if (easedNitroSpeedMultiplier > 1) {
        // After nitro the multiplier sinks back instead of dropping. The goal of 0.95 lies under 1
        // so that it gets there in a limited time: from 1.5 it takes about 1.2 s.
        easedNitroSpeedMultiplier = engine::Mathf::Lerp(easedNitroSpeedMultiplier, 0.95f, dt * 2);
        n = easedNitroSpeedMultiplier;
    } else {
        easedNitroSpeedMultiplier = 1;
        n = 1;
    }
    float S = s.maxSpeed * myStats->topSpeed * n;
    if (extraSpeedTime > 0) S += s.extraSpeedCurve.Evaluate(extraSpeedTime / s.timeToMaxExtraSpeed) * s.extraMaxSpeed;
    // With a range of 24 to 30, a speed of 27 gives 0.5. An empty range gives 0 and avoids the
    // division.
    extraSpeedEffectsT = fullMaxSpeed > baseMaxSpeed ? Clamp01((speed - baseMaxSpeed) / (fullMaxSpeed - baseMaxSpeed)) : 0.0f;

    // 11. Role factors.
    if (!isPlayer) {
        S *= aiMultiplier * dynamicAISpeed;
        if (!isRival && !isDrone) S *= 0.95f;
        if (isRival || isOpponent) S *= engine::Mathf::Lerp(rivalExtraStartingSpeed, 1.0f, point.trackT);
        if (isDrone) S *= droneSpeedMultiplier;
        // A distance of 30 takes off 15 percent and 50 or more takes off 30 percent; distances up
        // to 10, negative ones included, change nothing.
        if (distanceFromPlayer > 10) S *= 1 - 0.3f * Clamp01((distanceFromPlayer - 10) / 40);
    }

    // 12. Surface factor.
    switch (mySurface) {
        case Surface::Tarmac: break;
        case Surface::Road: S *= s.roadSpeed; break;
        case Surface::RoadEdge: case Surface::RoadEnd: S *= s.roadEdgeSpeed; break;
        case Surface::Track: S *= s.trackSpeed; break;
        default: throw ArgumentOutOfRangeError("mySurface");
    }

    // 13. Player bonuses; the computer cars' catch-up.
    if (isPlayer) {
        // The order of these lines counts. With all three of the first switches on, an S of 20
        // becomes 30, then 15, then 9; the coin boost is added afterwards and is not reduced by
        // them.
        if (GameVars::playerBoostOn) S += 10;
        if (GameVars::playerSlowOn) S *= 0.5f;
        if (GameVars::tutorialLevel != -1) S *= 0.6f;
        if (hasCoinBoost && coinBoost > 0) S += s.boostSpeed;
        // The effect is told about changes alone, not on each step.
        if (nitroOn != doNitroParticles) {
            doNitroParticles = nitroOn;
            if (auto* fx = carParticles.lock()) fx->PlayNitroParticles(nitroOn);
        }
    } else if (isRival || isOpponent) {
        // With desiredPos 2 and a gap of 5, help begins below a distance of -10. At -15 with a
        // rubberBandingDistance of 10, the car gets half the bonus. A value above 0 also
        // strengthens the pull toward the race line below.
        rubberBanding = s.rubberBandingDistance != 0
                            ? Clamp01((-float(desiredPos) * rubberBandingGap - distanceFromPlayer) / s.rubberBandingDistance) *
                                  s.rubberBandingBonus
                            : 0.0f;
        // The bonus starts at 0.9 of aiSpeedBonus, reaches 0 at nine tenths of the track and is
        // slightly negative after that.
        S += rubberBanding + s.aiSpeedBonus * (1 - (point.trackT + 0.1f));
    }

    // 14. Throttle and power.
    bool controllerPower = controller && controller->powerOn;
    if (autoDrive) {
        v = 1;
    } else if (controllerPower || nitroOn) {
        v = 1;
        noPowerTime = 0;
    } else {
        noPowerTime += dt;
        if (noPowerTime > 0.5f) v = 0;   // half a second of power after the thumb lifts
    }
    // This needs powerOn as the previous step left it, so it stands before the assignments below.
    // Holding the thumb down does not shake the oil off; a fresh press does.
    if (!powerOn && controllerPower && hasOil) RemoveOil();
    if (autoDrive) powerOn = v > 0;
    else if (nitroOn || boostOn) powerOn = true;
    else powerOn = controllerPower;
    if (isPlayer && autoAccelerate) powerOn = true;

    // 15. Air.
    FakeYDetector* fy = fakeYDetector.lock();
    bool wasInAir = inAir;
    inAir = fy && fy->visualInAir;
    if (inAir) {
        onGroundTime = 0;
        // The first step in the air starts the timer again, so it measures the present jump alone.
        inAirTime = wasInAir ? inAirTime + dt : dt;
    } else {
        onGroundTime += dt;
        // A trick still marked when the car touches the ground pays out here: the bounce is
        // cancelled and a boost starts.
        if (didJump) {
            if (fy) fy->CancelBounce();
            didJump = false;
            Boost();
            if (isPlayer)
                if (auto* bubble = emojis.lock()) bubble->ShowPositive();
        }
    }

    // 16. Drag.
    float drag = 0;
    // In the air drag starts at 0. Later lines replace earlier ones, so water beats the engine's
    // drag, corner braking blends on from whatever stands, and a wreck's 2 beats them all.
    if (!inAir) drag = (powerOn || v > 0.25f) ? s.engineDrag : s.drag;
    if (finished && speed < 1) drag = 2 * s.drag;
    if (fy && fy->inWater) drag = s.waterDrag;
    if (autoDrive && roadStress > s.breakAtStress)
        drag = engine::Mathf::Lerp(drag, s.aiBreakingDrag, (roadStress - s.breakAtStress) / (1 - s.breakAtStress));
    if (health <= 0) drag = 2;
    rb->SetDrag(drag);

    // 17. Steering input.
    float facing = facingAngle();
    float targetAngle = Ulvo::AngleOf(target - here);
    // The heading error is limited to 45 degrees either way and divided by 180, so H stays between
    // -0.25 and 0.25: an aim 90 degrees off steers no harder than one 45 degrees off.
    float H = Clamp(DeltaAngle(facing, targetAngle), -45.0f, 45.0f) / 180;
    // While the body spins for show, the physics body is held along the road.
    if (spinTime > 0) rb->SetRotation(pointRotation);

    // 18. The left/right scheme (a developer switch).
    if (isPlayer && switches.useLeftRightControls && !GameVars::inMenu && !autoDrive) {
        float axis = PlayerControl::Axis();
        float t;
        // With the axis close to the middle the car is helped to straighten along the road;
        // otherwise it is helped toward the aim point.
        if (std::fabs(axis) < 0.1f) {
            float Hroad = Clamp(DeltaAngle(facing, Ulvo::AngleOf(point.direction)), -45.0f, 45.0f) / 180;
            t = engine::Mathf::Lerp(axis * -0.1f, Hroad, s.straightenUpAssist * point.straightValue);
        } else {
            t = engine::Mathf::Lerp(axis * -0.1f, H, s.driveAssist);
        }
        easedH = engine::Mathf::Lerp(easedH, t, dt * 20);
        H = easedH;
    }

    // 19. A dead car neither drives nor steers.
    if (health <= 0) {
        v = 0;
        powerOn = false;
        H = 0;
    }
    // A player's steering is divided by the speed level, so at level 1.25 a steering of 10 becomes
    // 8.
    float L = autoDrive ? s.aiSteering : s.steering / speedLevel;
    if (auto* body = carBody.lock()) {
        body->steering = L * H;
        body->inAirAmount = fy ? fy->airLevel : 0.0f;
        body->floorLevel = fy ? fy->floorLevel : 0.0f;
        body->airSpeed = fy && inAir ? fy->airSpeed : 0.0f;
    }

    // 20. Forward force.
    float a = s.acceleration * myStats->acceleration;
    if (nitroOn || boostOn) a *= s.nitroAccelerationMultiplier;
    // After a bump the computer cars accelerate at level 2. Otherwise the level climbs along the
    // track: a car that drew 0.4 has 0.7 halfway.
    if (!isPlayer)
        accelerationLevel = GameVars::playerSlowDown > 0.2f ? 2.0f
                                                            : engine::Mathf::Lerp(startAccelerationLevel, 1.0f, point.trackT);
    float rotation = rb->rotation();
    glm::vec2 up = Up(rotation);
    if (spinTime <= 0) rb->AddForce(up * (accelerationLevel * a * v));

    // 21. Heading; a player drifting with nitro earns a charge.
    glm::vec2 bodyVelocity = rb->velocity();
    // The dot is 1 when the car moves straight ahead; 0.95 is about 18 degrees of slide and 0.9
    // about 26.
    headingDot = Dot(Normalized(bodyVelocity), up);
    if (isPlayer) {
        if (headingDot <= 0.95f && speed > 5 && nitroOn) {
            driftDuration += dt;
            if (driftDuration >= 0.65f) {
                // The count starts again after each award, so a long drift earns a charge every
                // 0.65 s.
                driftDuration = 0;
                AddNitroCharge(NitroCharge::Drift);
            }
        } else {
            driftDuration = 0;
        }
    }

    // 21b. A slide on the ground past a heading dot of 0.95 is a drift; past 0.9 the tyres skid.
    bool sliding = !inAir && speed > kSlideSpeed && health > 0;
    isDrifting = sliding && headingDot <= kDriftDot;
    SetSkidding(sliding && headingDot <= kSkidDot);

    // 22. Rotation, kept within the steering angle of the road.
    float turn = S != 0 ? L * H * (speed / S) : 0.0f;
    // The turn grows with speed: at half of S, an L of 20 and an H of 0.25 turn the car 2.5
    // degrees. It is reversed when the car moves backwards. It is not scaled by dt, so it depends
    // on the length of the physics step.
    rotation += Dot(bodyVelocity, up) >= 0 ? turn : -turn;
    roadRotation = engine::Mathf::Lerp(roadRotation, pointRotation, dt * 10);
    if (isPlayer && controller) {
        controller->facingAngle = roadRotation;
        // The controller's roadStress receives the point's straightValue and not its stress.
        controller->roadStress = point.straightValue;
    }
    // Measuring from roadRotation keeps the car within maxSteeringAngle of the road, however hard
    // it steers.
    rotation = roadRotation + Clamp(DeltaAngle(roadRotation, rotation), -s.maxSteeringAngle, s.maxSteeringAngle);
    if (rotation != rb->rotation()) rb->SetRotation(rotation);

    // 23. Side grip cancels sliding, fading out past 60 degrees of slide.
    float g = gripLevel * grip * surfaceGrip * (hasOil ? 0.1f : 1.0f);
    // The value is 1 at skidTo and 0 at skidFrom; if the two are equal there is no side grip at
    // all.
    skidDot = s.skidTo != s.skidFrom ? Clamp01((headingDot - s.skidFrom) / (s.skidTo - s.skidFrom)) : 0.0f;
    glm::vec2 right = Right(rotation);
    // The force points against the sideways part of the velocity, so a car sliding to its right is
    // pushed left, harder the faster it slides.
    if (!inAir) rb->AddForce(right * (myStats->handling * skidDot * g * Dot(bodyVelocity, -right)));

    // 24. Late factors.
    if (isRival && distanceFromPlayer < -0.5f) S *= 1.02f;
    // A car slows by a tenth once it is less than one unit behind the car it follows, and also
    // when level with it or past it. These late factors count for the cap and not for the turn
    // above.
    if (auto* ahead = follower.lock(); ahead && hasFollower && position.y - ahead->position.y > -1) S *= 0.9f;
    if (!isPlayer) S += GameVars::playerSlowDown * gameData.aiSpeedIncreaseWhenPlayerCollides;

    // 25. Time held at top speed builds extra speed; misalignment drains it four times as fast.
    float previousSpeed = Length(velocity);
    // The speed compared with this limit is the one stored at the end of the previous step. The
    // extra speed time gained here raises S from the next step on.
    float limit = S * speedLevel;
    if (previousSpeed + s.fudgeAmount >= limit && headingDot > 0.975f) extraSpeedTime += dt;
    else if (extraSpeedTime > 0) extraSpeedTime -= 4 * dt;

    // 26. Speed cap.
    if (speed > limit && !inTakeDown && speed > 0) rb->SetVelocity(bodyVelocity * (limit / speed));

    // 27. Top-speed reward.
    if (isPlayer && !finished) {
        if (previousSpeed + s.fudgeAmount >= limit) {
            maxSpeedTime += dt;
            if (maxSpeedTime >= 2) {
                if (auto* game = GameManager::instance.lock()) game->GetEventCoins(EventCoinType::MaxSpeed, 1);
                AddNitroCharge(NitroCharge::TopSpeed);
                maxSpeedTime = 0;
            }
        } else if (!nitroOn && !boostOn) {
            // With nitro or a boost, falling short of the limit merely pauses the count, as both
            // raise the limit itself. Without them the two seconds start over.
            maxSpeedTime = 0;
        }
    }

    // 28.
    rb->SetAngularVelocity(0);
    velocity = rb->velocity();

    // 29. Pulls toward the race line; a later one replaces an earlier one.
    glm::vec2 c = velocity;
    // The goal keeps the car's speed and changes its direction to the eased race line.
    glm::vec2 aim = raceLineDirection * Length(c);
    bool pulled = false;
    // Each blend below starts again from c, so the strengths do not add up: a self-driving car
    // that is also catching up gets 0.5 alone. Mixing two directions also shortens the vector, so
    // a strong correction costs some speed.
    glm::vec2 pulledVelocity = c;
    if (spinTime <= 0 && !inAir && Length(externalForce) < 0.1f && (!isPlayer || autoDrive)) {
        pulledVelocity = LerpUnclamped(c, aim, 0.2f);
        pulled = true;
    }
    if (rubberBanding > 0) {
        pulledVelocity = LerpUnclamped(c, aim, 0.5f);
        pulled = true;
    }
    if (isPlayer && controllerPower) {
        pulledVelocity = LerpUnclamped(c, aim, Clamp01(gameData.velocityHelper));
        pulled = true;
    }
    if (pulled) rb->SetVelocity(pulledVelocity);
    if (isPlayer && finished && !markedAsFinished) {
        // The mark set below makes this award and the collider change happen once.
        if (racePosition == 1) AddNitroCharge(NitroCharge::FinishFirst);
        if (bodyCollider) bodyCollider->SetTrigger(true);   // no more collisions with the field
        markedAsFinished = true;
    }

    // 30.
    velocity = rb->velocity();
    // The velocity was read again after the pulls, so mph, the next step's top-speed test and the
    // contact damage all work from the corrected value.
    if (isPlayer) mph = int(std::nearbyint(Length(velocity) * gameData.mphFudge));
}

} // namespace Korvella::Core
