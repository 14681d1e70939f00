#pragma once
// The game's one shared, seedable random source.
//
// Track generation, placement, the day's island choice and the shuffles and picks of Ulvo
// all draw from it in a fixed order, so the same seed gives the same islands and tracks on
// every device. Until the first Init, the two Range operations fall back to the platform's
// unseeded source; Value has no such fall-back and fails.
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace Korvella::Core {

// Raised by RNG.Value when the source was never seeded.
class RNGNotInitialisedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The subtractive generator (Knuth, Seminumerical Algorithms), in the exact form the
// game's sequences depend on. Every sample is in [0, 2^31 - 1).
class SubtractiveGenerator {
public:
    static constexpr int32_t MBIG = 2147483647;
    static constexpr int32_t MSEED = 161803398;

    explicit SubtractiveGenerator(int32_t seed);

    int32_t Sample();                    // one sample
    double NextDouble();                 // one sample, in [0, 1)
    int32_t Next(int32_t from, int32_t to);  // [from, to); one sample, two for ranges wider than 2^31 - 1

private:
    double SampleForLargeRange();

    std::array<int32_t, 56> T{};   // T[0] is never used
    int i = 0, j = 21;
};

class RNG {
public:
    static void Init(int seed);
    // [from, to). Seeded: from > to is an argument-out-of-range error.
    static int Range(int from, int to);
    // from + (to - from) x f, in single precision.
    static float Range(float from, float to);
    // The next double as a float; requires a prior Init.
    static float Value();

    static bool initialised() { return initialised_; }

    // How many operations drew from the seeded generator, and how many samples they took
    // (a wide integer range takes two). Draws from the unseeded fall-back are not counted.
    // Tests read these to pin the draw order of a stage; the game never does.
    static uint64_t drawCount() { return drawCount_; }
    static uint64_t sampleCount() { return sampleCount_; }

private:
    static inline std::optional<SubtractiveGenerator> prng;
    static inline bool initialised_ = false;
    static inline uint64_t drawCount_ = 0;
    static inline uint64_t sampleCount_ = 0;
};

} // namespace Korvella::Core
