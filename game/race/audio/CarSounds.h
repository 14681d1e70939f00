#pragma once
// The engine clips of a car model (assets under "CarSounds", named by a model's `carSounds`).
#include "game/race/audio/CarSoundsData.h"

namespace Korvella::Core {

struct CarSounds {
    CarSoundsData data;

    void Read(engine::AssetReader& r) { r("data", data); }
};

} // namespace Korvella::Core
