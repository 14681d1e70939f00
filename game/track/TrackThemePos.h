#pragma once
#include "game/track/TrackTheme.h"

namespace Korvella::Core {

// A theme change point: from the previous entry's pos up to this one's, the previous theme applies.
struct TrackThemePos {
    float pos = 0;   // fraction of the race, 0..1
    engine::AssetRef<TrackTheme> theme;

    void Read(engine::AssetReader& r) {
        r("pos", pos);
        r("theme", theme);
        if (!(pos >= 0 && pos <= 1)) r.Fail("pos", "expected a fraction of the race between 0 and 1");
        if (theme.empty()) r.Fail("theme", "expected a theme asset path");
    }
};

} // namespace Korvella::Core
