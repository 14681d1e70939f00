#pragma once

namespace Korvella::Core {

// Options of the developer launcher, kept for the program run. Only `lastPlace` is written by
// the game (the player's finishing position); no race reads the others.
class LaunchOptions {
public:
    static inline bool darkMode = false;
    static inline int seed = 182;
    static inline int lastPlace = 20;
    static inline bool useLaunchOptions = false;

    static void Init() {
        darkMode = false;
        seed = 182;
        lastPlace = 20;
        useLaunchOptions = false;
    }
};

} // namespace Korvella::Core
