#pragma once
// Makes the player's extra speed felt: the race camera that follows the player shakes harder
// the further the car runs past its normal top speed.
#include "engine/core/GameObject.h"
#include "game/race/TrackManager.h"

namespace Korvella::Core {

class Car;

class ExtraSpeedEffectManager final : public engine::Behaviour {
public:
    engine::Ref<TrackManager> trackManager;   // whose player camera shakes
    CameraNoise* cameraShake = nullptr;       // the player camera's noise, found at start
    float maxCameraShake = 10, cameraShakeFrequency = 10;
    bool initialised = false;
    engine::Ref<Car> player;

    void Awake() override { initialised = false; }
    void Start() override { StartRoutine(Initialise()); }
    void Update() override;

private:
    engine::Routine Initialise();
};

} // namespace Korvella::Core
