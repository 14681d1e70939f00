#pragma once

namespace Korvella::Core {

// The note of a linear level whose star count rose, for the home page's level list.
struct NewLevelScore {
    bool hasNewLevelScore = false;
    int levelNum = 0;   // index in the linear level list
    int oldStars = 0;
    int newStars = 0;
};

} // namespace Korvella::Core
