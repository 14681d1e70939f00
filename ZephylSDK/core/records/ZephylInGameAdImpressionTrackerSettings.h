#pragma once
// The screen-time thresholds every impression tracker applies, process-wide. The facade
// replaces them with those of each in-game-ad answer that carries data.
namespace QuillfenZephylSDK {

struct ZephylInGameAdImpressionTrackerSettings {
    static inline double ScreenTimeImpressionMinScreenArea = 0.03;   // share of the screen
    static inline bool ScreenTimeImpressionMaxDistanceEnabled = false;
    static inline float ScreenTimeImpressionMaxDistance = 100;       // scene units
    static inline bool ScreenTimeImpressionMaxAngleEnabled = true;
    static inline float ScreenTimeImpressionMaxAngle = 55;           // degrees
};

} // namespace QuillfenZephylSDK
