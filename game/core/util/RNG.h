#pragma once
// The game's one shared, seedable random source.
//
// Track generation, placement, the day's island choice and the shuffles and picks of Ulvo
// all draw from it in a fixed order, so the same seed gives the same islands and tracks on
// every device. Until the first Init, the two Range operations fall back to the platform's
// unseeded source; Value has no such fall-back and fails.
//
// It has no lock: one thread draws at a time. The track build hands the stream to a helper
// thread only for a stretch in which it draws nothing itself, and takes it back after.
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

    // One sample. The table is worked through a whole round of 55 at a time, in the same order
    // and with the same arithmetic as sample by sample (each entry reads one 21 places on,
    // taken before or after its own update just as one at a time would), so the samples are
    // the same; a draw then only reads the next entry.
    int32_t Sample() {
        if (i >= 55) NextRound();
        return T[size_t(++i)];
    }
    double NextDouble() { return Sample() * (1.0 / MBIG); }   // one sample, in [0, 1)
    int32_t Next(int32_t from, int32_t to);  // [from, to); one sample, two for ranges wider than 2^31 - 1
    // [from, from + range) for a range from 0 to MBIG: Next's one-sample case, unchecked.
    int32_t NextWithin(int32_t from, int64_t range) { return Spread(NextDouble(), from, range); }

private:
    // The generator's arithmetic is 32-bit two's complement with wrap-around; doing it in 64
    // bits and cutting back keeps it well defined in C++.
    static int32_t Wrap(int64_t v) { return int32_t(uint32_t(uint64_t(v))); }
    // A draw in [0, 1) spread over [from, from + range).
    static int32_t Spread(double unit, int32_t from, int64_t range) { return int32_t(int64_t(unit * double(range)) + from); }
    double SampleForLargeRange();

    static int32_t Step(int32_t a, int32_t b) {
        int32_t r = Wrap(int64_t(a) - b);
        if (r == MBIG) --r;
        if (r < 0) r = Wrap(int64_t(r) + MBIG);
        return r;
    }
    void NextRound();

    std::array<int32_t, 56> T{};   // T[0] is never used
    int i = 55;                    // the samples of this round taken so far
};

class RNG {
public:
    static void Init(int seed);
    // [from, to). Seeded: from > to is an argument-out-of-range error.
    static int Range(int from, int to) {
        const int64_t range = int64_t(to) - from;
        if (!initialised_ || range < 0 || range > SubtractiveGenerator::MBIG) return RangeOtherwise(from, to);
        ++drawCount_;
        ++sampleCount_;
        return prng->NextWithin(from, range);
    }
    // from + (to - from) x f, in single precision. (Inline with Value: the track build draws
    // some fifty thousand times.)
    static float Range(float from, float to) {
        if (!initialised_) return UnseededRange(from, to);
        ++drawCount_;
        ++sampleCount_;
        return Within(from, to, float(prng->NextDouble()));
    }
    // Where a draw's fraction f lands between from and to: the float Range's own arithmetic,
    // for a caller that draws the fraction (Range(0, 1) is the fraction itself) before it
    // knows the range.
    static float Within(float from, float to, float f) { return ((to - from) * f) + from; }
    // The next double as a float; requires a prior Init.
    static float Value() {
        if (!initialised_ || !prng) NotInitialised();
        ++drawCount_;
        ++sampleCount_;
        return float(prng->NextDouble());
    }

    static bool initialised() { return initialised_; }

    // How many operations drew from the seeded generator, and how many samples they took
    // (a wide integer range takes two). Draws from the unseeded fall-back are not counted.
    // Tests read these to pin the draw order of a stage; the game never does.
    static uint64_t drawCount() { return drawCount_; }
    static uint64_t sampleCount() { return sampleCount_; }

private:
    static int RangeOtherwise(int from, int to);   // unseeded, backwards or wider than a sample
    static float UnseededRange(float from, float to);
    [[noreturn]] static void NotInitialised();

    static inline std::optional<SubtractiveGenerator> prng;
    static inline bool initialised_ = false;
    static inline uint64_t drawCount_ = 0;
    static inline uint64_t sampleCount_ = 0;
};

} // namespace Korvella::Core
