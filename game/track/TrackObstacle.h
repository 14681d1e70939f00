#pragma once
// On anything that hurts a car that touches it: wrecks, barrels, rocks, oil. The car reads it
// on contact (Car::OnCollisionEnter2D, Car::OnTriggerEnter2D) and takes the damage below.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Korvella::Core {

class TrackObstacle final : public engine::Behaviour {
public:
    float damageAtFullSpeed = 10;   // a hit at the car's maximum speed
    bool fixRotationOnAwake = false;  // keep its own turn when the placed object is turned
    float velocitySkew = 0;         // authored; nothing reads it
    float maxSpeedSlowDown = 1;     // share of the car's extra-speed time a hit takes away
    float slowDown = 1;             // share of the car's velocity a hit takes away
    int destructionPoints = 10;     // combo points for the player's hit
    bool spinPlayerOut = false;
    bool isOil = false;             // starts the car's oil instead of hurting it

    // A linear ramp: nothing at a standstill (or going backwards), damageAtFullSpeed at or
    // above `maxSpeed`; a maximum speed of 0 hurts nothing.
    float GetDamage(float speed, float maxSpeed) const {
        float t = maxSpeed == 0 ? 0.0f : engine::Mathf::Clamp01(speed / maxSpeed);
        return damageAtFullSpeed * t;
    }

protected:
    void OnEnable() override {
        if (!fixRotationOnAwake || fixed_) return;
        fixed_ = true;
        if (auto* parent = transform().parent()) transform().SetLocalAngle(-parent->localAngle());
    }

private:
    bool fixed_ = false;   // "when first enabled"
};

} // namespace Korvella::Core
