#pragma once
// Hands out a theme through a share of its own: one share a theme met, which keeps the given
// share alive, and which every point that takes the theme from here then copies.
//
// The points of a whole track hold the same theme. Filled on several threads at once, copying
// that one share into every point would have the threads contend for its count; each thread's
// ThemeShare takes the given share once instead. The points hold the same theme object either
// way; only which count keeps it alive differs.
#include "game/track/TrackThemeData.h"

#include <memory>

namespace Korvella::Core {

class ThemeShare {
public:
    using Theme = std::shared_ptr<const TrackThemeData>;

    // `theme` through this share's own; empty for an empty theme.
    const Theme& Of(const Theme& theme) {
        if (!theme) return theme;
        if (theme.get() != last_.get()) last_ = Theme(theme.get(), [keep = theme](const TrackThemeData*) {});
        return last_;
    }

private:
    Theme last_;   // the last theme met, through the share of our own
};

} // namespace Korvella::Core
