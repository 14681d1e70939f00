/*
 * Finds the player camera's noise and the player's car in a start routine, then sets the shake
 * strength from the car's extra speed on each update.
 */
#include "game/race/hud/ExtraSpeedEffectManager.h"

#include "game/race/Car.h"

namespace Korvella::Core {

engine::Routine ExtraSpeedEffectManager::Initialise() {
    co_await engine::NextFrame{};
    if (auto* manager = trackManager.lock()) cameraShake = &manager->playerCam.noise;
    while (!Car::hasPlayer || !Car::player.lock()) co_await engine::NextFrame{};
    if (cameraShake) cameraShake->frequencyGain = cameraShakeFrequency;
    player = Car::player;
    initialised = true;
}

void ExtraSpeedEffectManager::Update() {
    auto* car = player.lock();
    if (!initialised || !car || !cameraShake || !trackManager.lock()) return;
    // With the default maximum of 10, a value of 0.5 gives 5 and 1.2 gives 12.
    cameraShake->amplitudeGain = maxCameraShake * car->extraSpeedEffectsT;   // not clamped
}

} // namespace Korvella::Core
