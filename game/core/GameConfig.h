#pragma once
#include "engine/core/Assets.h"

namespace Korvella::Core {

// The game configuration asset; it has no fields.
struct GameConfig {
    void Read(engine::AssetReader&) {}
};

// The event list asset of the registry; it has no fields (the catalogue is EventsList).
struct EventList {
    void Read(engine::AssetReader&) {}
};

} // namespace Korvella::Core
