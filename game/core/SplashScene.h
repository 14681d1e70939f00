#pragma once
// The first scene: waits out the splash, then moves on to the map or the tutorial race.
#include "game/core/GlobalSettings.h"

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"

namespace Korvella::Core {

class SplashScene final : public engine::Behaviour {
public:
    engine::AssetRef<GlobalSettings> globalSettings;   // authored; nothing reads it

    void Start() override { StartRoutine(Run()); }

private:
    engine::Routine Run();
};

} // namespace Korvella::Core
