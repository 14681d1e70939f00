/*
 * Gives a car a made-up height from the trigger volumes it overlaps. Trigger events count the
 * floor volumes and set a target level. Each physics step eases floorLevel towards that target and
 * moves airLevel by airSpeed, and the gap between the two decides whether the car is in the air.
 * Water is kept out of the count and only raises an event.
 */
#include "game/race/FakeYDetector.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/MasterManager.h"
#include "game/race/Car.h"
#include "game/track/objects/TrackLayers.h"

#include <cmath>

namespace Korvella::Core {
namespace {

bool IsWater(const engine::Collider2D& other) {
    static const int water = engine::LayerMask::NameToLayer("Water");
    return other.gameObject().layer == water;
}

} // namespace

void FakeYDetector::Awake() {
    maxJumpHeight = MasterManager::GameData().maxJumpHeight;
    inWater = false;
}

void FakeYDetector::VolumeEntered(bool water) {
    if (water) {
        // A car in the air passes over water without entering it, and leaving is announced only
        // after an enter was.
        if (!inWater && !inAir) {
            inWater = true;
            OnEnterWater.Invoke(true);
        }
        return;
    }
    ++floorLevelCount;
    FloorChanged();
}

void FakeYDetector::VolumeLeft(bool water) {
    if (water) {
        if (inWater) {
            inWater = false;
            OnEnterWater.Invoke(false);
        }
        return;
    }
    --floorLevelCount;
    FloorChanged();
}

void FakeYDetector::FloorChanged() {
    if (floorLevelCount == 4 && car) car->HitRamp();
    // The power makes each further volume raise the level more: 1 gives 1, 2 about 2.83 and 4
    // gives 8.
    actualFloorLevel = std::pow(float(floorLevelCount), 1.5f);
}

// Pickups, plates, gates and oil are triggers too, but no floor.
void FakeYDetector::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().layer != TrackTriggersLayer()) VolumeEntered(IsWater(other));
}
void FakeYDetector::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.gameObject().layer != TrackTriggersLayer()) VolumeLeft(IsWater(other));
}

void FakeYDetector::FixedUpdate() {
    float speed = rb ? glm::length(rb->velocity()) : 0.0f;
    Step(engine::Time::fixedDeltaTime, speed);
}

void FakeYDetector::Step(float dt, float speed) {
    using engine::Mathf::Clamp;
    using engine::Mathf::Clamp01;
    float rate = rampSpeed;
    // Only the climb is scaled; going down keeps the full rate.
    if (actualFloorLevel > floorLevel) rate *= speed / speedMultiplier;   // a slow car climbs slowly
    floorLevel = floorLevel + (actualFloorLevel - floorLevel) * Clamp01(dt * rate);
    float previousAir = airLevel;
    bool wasInAir = inAir;
    // A floor that has risen past the car hands over the gap as upward speed: floor 1.5 over air
    // 1.2 gives at least 0.3.
    if (previousAir < floorLevel) airSpeed = std::max(airSpeed, floorLevel - previousAir);   // thrown up
    airLevel = airSpeed + Clamp(previousAir, 0.0f, maxJumpHeight);   // per step, not per second
    if (floorLevel >= airLevel) {
        airLevel = floorLevel;
        if (airSpeed < -0.6f && wasInAir) {
            // A fall at -1 comes back as 0.5, so airLevel ends 0.5 above the floor; visualInAir
            // stays off until bounceTime has passed.
            airSpeed *= -0.5f;
            bounceElapsedTime = bounceTime;
            airLevel = floorLevel + airSpeed;
        }
    }
    if (bounceElapsedTime > 0) bounceElapsedTime = std::max(0.0f, bounceElapsedTime - dt);
    inAir = airLevel > floorLevel + inAirFudge;
    if (inAir) {
        airSpeed += dt * gravity;
        visualInAir = bounceElapsedTime <= 0;
    } else {
        visualInAir = false;
    }
}

} // namespace Korvella::Core
