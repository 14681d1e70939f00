#pragma once
#include <cstdint>

namespace engine {

// The frame's clocks, written by the frame loop and read by everyone.
//  - game time (`time`, `deltaTime`) follows `timeScale`; 0 freezes it;
//  - real time (`unscaledTime`, `unscaledDeltaTime`, `realtimeSinceStartup`) does not;
//  - `audioTime` is the audio clock (the mixer's sample clock in a window; in headless runs
//    it advances with real time).
// Inside FixedUpdate, `deltaTime` reads `fixedDeltaTime` and `time` reads `fixedTime`.
struct Time {
    static inline float deltaTime = 0;
    static inline float unscaledDeltaTime = 0;
    static inline float timeScale = 1;
    static inline double time = 0;
    static inline double unscaledTime = 0;
    static inline double realtimeSinceStartup = 0;
    static inline float fixedDeltaTime = 0.02f;
    static inline double fixedTime = 0;
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline double audioTime = 0;
    static inline uint64_t frameCount = 0;
    static inline bool inFixedTimeStep = false;
    static inline int targetFrameRate = 60;

    static void Reset();
};

} // namespace engine
