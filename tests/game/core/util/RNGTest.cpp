// The seeded source must reproduce its sequences bit for bit: every track and every day's
// islands depend on it. Reference values below come from the platform generator this one
// reproduces (Mono's System.Random) run with the same seeds.
#include "game/core/util/RNG.h"
#include "game/core/util/RangedFloat.h"
#include "game/core/util/RangedInt.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <vector>

using namespace Korvella::Core;

TEST(SubtractiveGenerator, ReproducesReferenceSequences) {
    {
        SubtractiveGenerator g(0);
        EXPECT_EQ(g.Sample(), 1559595546);
        EXPECT_EQ(g.Sample(), 1755192844);
        EXPECT_EQ(g.Sample(), 1649316166);
    }
    EXPECT_EQ(SubtractiveGenerator(1).Sample(), 534011718);
    // The seed is taken as its absolute value; the most negative seed counts as the largest.
    EXPECT_EQ(SubtractiveGenerator(INT32_MIN).Sample(), 1559595546);
    EXPECT_EQ(SubtractiveGenerator(INT32_MAX).Sample(), 1559595546);
    EXPECT_EQ(SubtractiveGenerator(-12345).Sample(), 143337951);
    EXPECT_EQ(SubtractiveGenerator(12345).Sample(), 143337951);
    {
        SubtractiveGenerator g(99);
        EXPECT_EQ(std::bit_cast<int64_t>(g.NextDouble()), 4601712335428067834);
        EXPECT_EQ(std::bit_cast<int64_t>(g.NextDouble()), 4605973368942323904);
    }
}

TEST(SubtractiveGenerator, StaysOnTheReferenceSequenceOverAMillionSamples) {
    SubtractiveGenerator g(2024);
    int64_t sum = 0;
    int32_t last = 0;
    for (int n = 0; n < 1000000; ++n) sum += (last = g.Sample());
    EXPECT_EQ(last, 2076703326);
    EXPECT_EQ(sum, 1073962653036324);
}

TEST(SubtractiveGenerator, IntegerRanges) {
    {
        SubtractiveGenerator g(5);
        std::vector<int> got;
        for (int n = 0; n < 4; ++n) got.push_back(g.Next(-50, -10));
        EXPECT_EQ(got, (std::vector<int>{-37, -39, -40, -25}));
    }
    {   // Wider than 2^31 - 1: two samples per result.
        SubtractiveGenerator g(42);
        EXPECT_EQ(g.Next(INT32_MIN, INT32_MAX), 1434747709);
        EXPECT_EQ(g.Next(INT32_MIN, INT32_MAX), -269548476);
        EXPECT_EQ(g.Next(INT32_MIN, INT32_MAX), -361709744);
        EXPECT_EQ(g.Next(INT32_MIN, INT32_MAX), 1555655116);
    }
    {
        SubtractiveGenerator g(42);
        g.Next(INT32_MIN, INT32_MAX);
        EXPECT_EQ(g.Sample(), 269548474);
    }
    SubtractiveGenerator g(3);
    EXPECT_THROW(g.Next(2, 1), std::out_of_range);
}

TEST(RNG, SeededSequencesAndDrawCounts) {
    RNG::Init(1);
    std::vector<int> got;
    for (int n = 0; n < 5; ++n) got.push_back(RNG::Range(0, 100));
    EXPECT_EQ(got, (std::vector<int>{24, 11, 46, 77, 65}));

    // Init restarts the sequence.
    RNG::Init(1);
    EXPECT_EQ(RNG::Range(0, 100), 24);

    // Float ranges: ((to - from) x f) + from in single precision.
    RNG::Init(7);
    for (int32_t bits : {1073589704, 1090861216, 1085469522}) EXPECT_EQ(std::bit_cast<int32_t>(RNG::Range(-3.0f, 10.0f)), bits);

    // An empty range returns its start and still takes a sample.
    RNG::Init(1);
    uint64_t draws = RNG::drawCount(), samples = RNG::sampleCount();
    EXPECT_EQ(RNG::Range(5, 5), 5);
    EXPECT_EQ(RNG::Range(0, 100), 11);
    EXPECT_EQ(RNG::drawCount() - draws, 2u);
    EXPECT_EQ(RNG::sampleCount() - samples, 2u);

    // A wide range counts as one draw of two samples.
    RNG::Init(42);
    draws = RNG::drawCount(), samples = RNG::sampleCount();
    EXPECT_EQ(RNG::Range(INT32_MIN, INT32_MAX), 1434747709);
    EXPECT_EQ(RNG::drawCount() - draws, 1u);
    EXPECT_EQ(RNG::sampleCount() - samples, 2u);

    // Value is the next double as a float.
    RNG::Init(99);
    SubtractiveGenerator reference(99);
    EXPECT_EQ(RNG::Value(), float(reference.NextDouble()));
    EXPECT_TRUE(RNG::initialised());
}

TEST(RNG, ReversedIntegerRangeIsAnErrorAndDrawsNothing) {
    RNG::Init(1);
    uint64_t samples = RNG::sampleCount();
    EXPECT_THROW(RNG::Range(3, 2), std::out_of_range);
    EXPECT_EQ(RNG::sampleCount(), samples);
    EXPECT_EQ(RNG::Range(0, 100), 24);
}

TEST(RNG, SameSeedSameSequenceOfMixedDraws) {
    auto run = [] {
        RNG::Init(-777);
        std::vector<uint32_t> out;
        for (int n = 0; n < 200; ++n) {
            out.push_back(uint32_t(RNG::Range(-1000, 1000)));
            out.push_back(std::bit_cast<uint32_t>(RNG::Range(0.5f, 2.5f)));
            out.push_back(std::bit_cast<uint32_t>(RNG::Value()));
        }
        return out;
    };
    auto first = run();
    EXPECT_EQ(first, run());
    RNG::Init(777);   // the seed's sign does not matter
    EXPECT_EQ(uint32_t(RNG::Range(-1000, 1000)), first[0]);
}

// The process starts unseeded; only a fresh process can show that state, so these run in
// a child that re-executes the test binary.
TEST(RNGDeathTest, BeforeInitRangesUseThePlatformSourceAndValueFails) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (RNG::initialised()) std::exit(2);
            int n = RNG::Range(3, 7);
            float f = RNG::Range(1.0f, 2.0f);
            if (n < 3 || n >= 7 || f < 1.0f || f > 2.0f || RNG::drawCount() != 0) std::exit(3);
            try {
                RNG::Value();
            } catch (const RNGNotInitialisedError&) {
                std::exit(0);
            }
            std::exit(4);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(RangedValues, FixedAndRangeModes) {
    RNG::Init(1);
    uint64_t draws = RNG::drawCount();
    EXPECT_EQ(RangedFloat(3.0f).GetValue(), 3.0f);
    EXPECT_EQ(RangedInt(4).GetValue(), 4);
    EXPECT_EQ(RangedFloat().GetValue(), 0.0f);
    EXPECT_EQ(RNG::drawCount(), draws) << "fixed values draw nothing";

    RNG::Init(1);
    EXPECT_EQ(RangedInt(0, 100).GetValue(), 24);
    EXPECT_EQ(RNG::drawCount(), draws + 1);

    RNG::Init(3);
    RangedInt r(2, 5);
    for (int n = 0; n < 2000; ++n) {
        int v = r.GetValue();
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 5);
    }
}

TEST(RangedValues, ConstructorsAndDeepCopies) {
    auto F = [](float fixed, float min, float max, RangeOrFixed mode) {
        RangedFloat v;
        v.fixedValue = fixed, v.minValue = min, v.maxValue = max, v.rangeOrFixed = mode;
        return v;
    };
    struct Case {
        RangedFloat value;
        RangedFloat expectedCopy;
    };
    const Case cases[] = {
        {RangedFloat(3.0f), F(3, 3, 3, RangeOrFixed::Fixed)},
        {F(3, -1, 8, RangeOrFixed::Fixed), F(3, 3, 3, RangeOrFixed::Fixed)},   // fixed: all three take the value
        {RangedFloat(1.0f, 2.0f), F(0, 1, 2, RangeOrFixed::Range)},
        {F(9, 1, 2, RangeOrFixed::Range), F(0, 1, 2, RangeOrFixed::Range)},    // range: fixed value not carried
    };
    for (auto& c : cases) EXPECT_EQ(c.value.DeepCopy(), c.expectedCopy);
    EXPECT_EQ(RangedFloat(3.0f), F(3, 3, 3, RangeOrFixed::Fixed));
    EXPECT_EQ(RangedFloat(1.0f, 2.0f), F(0, 1, 2, RangeOrFixed::Range));

    RangedInt ri(2, 7);
    EXPECT_EQ(ri.fixedValue, 0);
    ri.fixedValue = 4;
    EXPECT_EQ(ri.DeepCopy(), RangedInt(2, 7));
    RangedInt fi(5);
    EXPECT_EQ(fi.minValue, 5);
    EXPECT_EQ(fi.maxValue, 5);
    fi.maxValue = 9;
    EXPECT_EQ(fi.DeepCopy(), RangedInt(5));
}
