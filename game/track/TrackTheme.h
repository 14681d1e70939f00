#pragma once
#include "game/track/TrackThemeData.h"

namespace Korvella::Core {

// Authored asset holding one theme (assets/Themes/...).
struct TrackTheme {
    TrackThemeData theme;

    void Read(engine::AssetReader& r) { r("theme", theme); }
};

} // namespace Korvella::Core
