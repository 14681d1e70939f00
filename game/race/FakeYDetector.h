#pragma once
// The car's fake height. The race is flat physics seen from above; ramps, raised floors and
// bumps are trigger volumes, and the number of them a car overlaps is its floor. The car flies
// when the floor rises under it faster than it can follow, falls under gravity and bounces.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace engine { class Rigidbody2D; }

namespace Korvella::Core {

class Car;

class FakeYDetector final : public engine::Behaviour {
public:
    int floorLevelCount = 0;       // overlapped volumes that are not water
    float actualFloorLevel = 0;    // floorLevelCount ^ 1.5
    float floorLevel = 0;          // eased floor height
    float airLevel = 0;            // the car's height, never below the floor after a step
    float airSpeed = 0;            // height units per physics step
    bool inAir = false;
    bool visualInAir = false;      // in the air and no landing bounce running
    float bounceElapsedTime = 0;
    float speedMultiplier = 15;    // speed at which a rising floor is followed at rampSpeed
    float gravity = -4;            // airSpeed change per second in the air
    float rampSpeed = 15;
    float inAirFudge = 0.1f;
    float bounceTime = 0.1f;
    float maxJumpHeight = 20;      // from the game data when created
    bool inWater = false;
    engine::Rigidbody2D* rb = nullptr;
    Car* car = nullptr;
    engine::Event<bool> OnEnterWater;   // true on entering water, false on leaving

    void CancelBounce() { airSpeed = 0; airLevel = 0; }

    // A trigger volume starts or stops overlapping the car; `water` for the "Water" layer.
    void VolumeEntered(bool water);
    void VolumeLeft(bool water);
    // One physics step of `dt` seconds for a car moving at `speed`.
    void Step(float dt, float speed);

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    void FloorChanged();
};

} // namespace Korvella::Core
