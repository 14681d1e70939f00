/*
 * Seeds the shared generator and handles the draws that the header's inline paths pass on:
 * unseeded, backwards or very wide ranges. Init must run before seeded draws; each draw then
 * advances one table, so an extra or missing draw shifts all later results.
 */
#include "game/core/util/RNG.h"

#include "engine/platform/Random.h"

#include <string>

namespace Korvella::Core {

SubtractiveGenerator::SubtractiveGenerator(int32_t seed) {
    // INT32_MIN has no positive counterpart in 32 bits, so it shares INT32_MAX's sequence. Seeds 5
    // and -5 also give the same one.
    int32_t s = seed == INT32_MIN ? INT32_MAX : (seed < 0 ? -seed : seed);
    int32_t mj = Wrap(int64_t(MSEED) - s);
    T[55] = mj;
    int32_t mk = 1;
    for (int n = 1; n < 55; ++n) {
        // 21 and 55 share no factor, so k visits 1 to 54 once each: 21, 42, 8 and so on.
        int k = (21 * n) % 55;
        T[k] = mk;
        mk = Wrap(int64_t(mj) - mk);
        if (mk < 0) mk = Wrap(int64_t(mk) + MBIG);
        mj = T[k];
    }
    for (int pass = 0; pass < 4; ++pass) {
        for (int n = 1; n < 56; ++n) {
            T[n] = Wrap(int64_t(T[n]) - T[1 + (n + 30) % 55]);
            if (T[n] < 0) T[n] = Wrap(int64_t(T[n]) + MBIG);
        }
    }
    i = 55;   // the first sample starts a round
}

void SubtractiveGenerator::NextRound() {
    // Sample k (1 to 55) updates entry k from entry k + 21, wrapping past 55 to 1: the first 34
    // read entries not yet updated this round, the last 21 entries already updated.
    for (size_t k = 1; k <= 34; ++k) T[k] = Step(T[k], T[k + 21]);
    for (size_t k = 35; k <= 55; ++k) T[k] = Step(T[k], T[k - 34]);
    i = 0;
}

double SubtractiveGenerator::SampleForLargeRange() {
    int32_t a = Sample();
    // The second sample only picks the sign; the shift and division then bring the result into [0,
    // 1).
    bool negate = Sample() % 2 == 0;
    if (negate) a = -a;
    double d = a;
    d += 2147483646.0;
    d /= 4294967293.0;
    return d;
}

int32_t SubtractiveGenerator::Next(int32_t from, int32_t to) {
    if (from > to)
        throw std::out_of_range("from: 'from' (" + std::to_string(from) + ") cannot be greater than 'to' (" +
                                std::to_string(to) + ")");
    // Taken in 64 bits because -2000000000 to 2000000000 spans 4000000000, which overflows an int.
    int64_t range = int64_t(to) - from;
    if (range <= MBIG) return NextWithin(from, range);
    return Spread(SampleForLargeRange(), from, range);
}

void RNG::Init(int seed) {
    // Seeding again restarts the sequence but leaves both counters running.
    prng.emplace(int32_t(seed));
    initialised_ = true;
}

int RNG::RangeOtherwise(int from, int to) {
    if (!initialised_) return engine::Random::Range(from, to);
    if (from > to) return prng->Next(from, to);   // raises before anything is drawn
    ++drawCount_;
    sampleCount_ += int64_t(to) - from <= SubtractiveGenerator::MBIG ? 1 : 2;
    return prng->Next(from, to);
}

float RNG::UnseededRange(float from, float to) { return engine::Random::Range(from, to); }

void RNG::NotInitialised() {
    throw RNGNotInitialisedError("RNG.Value was called before RNG.Init seeded the generator");
}

} // namespace Korvella::Core
