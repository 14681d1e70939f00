/*
 * Checks the utility helpers: clock and ordinal text, angle maths, shuffles and picks, easing
 * curves, enum labels and the name list. Tables of cases drive most functions with a fixed input
 * and output. The shuffle and pick tests work on the process-wide RNG, so they seed it with Init,
 * compare the order with a separate SubtractiveGenerator of the same seed, and measure draws as a
 * difference in drawCount.
 */
#include "game/core/util/Ulvo.h"
#include "game/core/util/EasingFunction.h"
#include "game/core/data/Names.h"
#include "game/core/util/StringHelpers.h"

#include <gtest/gtest.h>

#include <set>

using namespace Korvella::Core;

TEST(Ulvo, TimeString) {
    struct Case {
        float seconds;
        const char* text;
    };
    // The fields are minutes, seconds and hundredths, the last rounded from milliseconds: in
    // 61.237 s the 237 ms are 23.7 hundredths and show as 24. At 3599.996 s the carry completes an
    // hour, which is then dropped, leaving only zeros.
    const Case cases[] = {
        {0.0f, "00:00:00"},
        {95.0f, "01:35:00"},
        {61.237f, "01:01:24"},
        {1.005f, "00:01:00"},     // 5 ms: half, to the even 0
        {1.015f, "00:01:02"},     // 15 ms: half, to the even 2
        {1.025f, "00:01:02"},     // 25 ms: half, to the even 2
        {3599.0f, "59:59:00"},
        {3661.5f, "01:01:50"},    // whole hours are dropped
        // 995 ms and more carry into the seconds instead of showing three digits.
        {59.999f, "01:00:00"},
        {12.996f, "00:13:00"},
        {3599.996f, "00:00:00"},
        {0.994f, "00:00:99"},
    };
    for (auto& c : cases) EXPECT_EQ(Ulvo::TimeString(c.seconds), c.text) << c.seconds;
}

TEST(Ulvo, AddOrdinal) {
    struct Case {
        int n;
        const char* text;
    };
    // The last two digits take precedence over the last one: 111 ends in 11 and gets th, while 101
    // gets st. Zero and negative numbers get no suffix.
    const Case cases[] = {{1, "1st"},   {2, "2nd"},     {3, "3rd"},   {4, "4th"},     {11, "11th"},
                          {12, "12th"}, {13, "13th"},   {21, "21st"}, {22, "22nd"},   {23, "23rd"},
                          {101, "101st"}, {111, "111th"}, {112, "112th"}, {0, "0"},   {-3, "-3"}};
    for (auto& c : cases) EXPECT_EQ(Ulvo::AddOrdinal(c.n), c.text);
}

TEST(Ulvo, Angles) {
    EXPECT_FLOAT_EQ(Ulvo::AngleOf({1, 0}), 0);
    EXPECT_FLOAT_EQ(Ulvo::AngleOf({0, 1}), 90);
    EXPECT_FLOAT_EQ(Ulvo::AngleOf({-1, 0}), 180);
    EXPECT_FLOAT_EQ(Ulvo::AngleOf({0, -1}), -90);
    EXPECT_FLOAT_EQ(Ulvo::AngleOf({3, 5}, {2, 4}), 45);   // from p2 to p1
    glm::vec2 v = Ulvo::GetVector2(90, 2);
    // The cosine of a rounded 90 degrees is tiny but not 0, and EXPECT_FLOAT_EQ allows only a few
    // units in the last place, so this component needs an absolute tolerance.
    EXPECT_NEAR(v.x, 0, 1e-6);
    EXPECT_FLOAT_EQ(v.y, 2);
    glm::vec2 r = Ulvo::RotateVector2({1, 0}, 90);
    EXPECT_NEAR(r.x, 0, 1e-6);
    EXPECT_FLOAT_EQ(r.y, 1);
    glm::vec2 p = Ulvo::RotateAboutPoint({2, 1}, 180, {1, 1});
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_NEAR(p.y, 1, 1e-6);
}

TEST(Ulvo, ShufflesAndPicksDrawOncePerItem) {
    struct Case {
        size_t count;
        uint64_t draws;
    };
    // The number of draws matters because every later result of a seeded sequence shifts with it.
    // The last item draws too, although Range(i, count) then has one possible result, so a single
    // item costs one draw and an empty list none.
    for (auto c : {Case{0, 0}, Case{1, 1}, Case{5, 5}, Case{44, 44}}) {
        std::vector<int> list(c.count);
        for (size_t i = 0; i < c.count; ++i) list[i] = int(i);
        RNG::Init(9);
        uint64_t before = RNG::drawCount();
        Ulvo::ShuffleList(list);
        EXPECT_EQ(RNG::drawCount() - before, c.draws) << c.count << " items";
        // The right size and exactly one of each value show that the shuffle only reorders, with
        // nothing lost or doubled.
        std::multiset<int> items(list.begin(), list.end());
        EXPECT_EQ(items.size(), c.count);
        for (size_t i = 0; i < c.count; ++i) EXPECT_EQ(items.count(int(i)), 1u);

        std::vector<int> original(c.count);
        for (size_t i = 0; i < c.count; ++i) original[i] = int(i);
        before = RNG::drawCount();
        auto queue = Ulvo::ListToShuffledQueue(original);
        EXPECT_EQ(RNG::drawCount() - before, c.draws);
        EXPECT_EQ(queue.size(), c.count);
        for (size_t i = 0; i < c.count; ++i) EXPECT_EQ(original[i], int(i)) << "the list itself is untouched";
    }
}

TEST(Ulvo, ShuffleFollowsTheSeededSequence) {
    // for i ascending: j = Range(i, count); swap(i, j). Seed 1's first doubles decide it.
    std::vector<int> list = {0, 1, 2, 3, 4};
    RNG::Init(1);
    Ulvo::ShuffleList(list);
    // Seed 1's doubles begin 0.24, 0.11, 0.46, 0.77 and 0.65, so j is 1, 1, 3, 4 and 4 and the
    // list ends as 1, 0, 3, 4, 2. An item may be swapped with itself, as at i = 1.
    SubtractiveGenerator g(1);
    std::vector<int> expected = {0, 1, 2, 3, 4};
    for (int i = 0; i < 5; ++i) std::swap(expected[size_t(i)], expected[size_t(g.Next(i, 5))]);
    EXPECT_EQ(list, expected);

    RNG::Init(1);
    std::vector<std::string> items = {"a", "b", "c", "d"};
    uint64_t before = RNG::drawCount();
    // The first double, about 0.2487, times 4 is just under 1, so index 0 is picked and the item
    // is "a".
    EXPECT_EQ(Ulvo::GetRandomItem(items), items[size_t(SubtractiveGenerator(1).Next(0, 4))]);
    EXPECT_EQ(RNG::drawCount() - before, 1u);

    auto queue = Ulvo::ListToQueue(items);
    EXPECT_EQ(queue.front(), "a");
    EXPECT_EQ(queue.back(), "d");

    before = RNG::drawCount();
    EXPECT_EQ(Ulvo::GetRandomItemUnseeded(items).size(), 1u);
    EXPECT_EQ(RNG::drawCount(), before) << "the unseeded pick leaves RNG alone";

    EXPECT_THROW(Ulvo::GetRandomItem(std::vector<int>{}), ArgumentOutOfRangeError);
}

TEST(EasingFunction, Curves) {
    struct Case {
        float (*f)(float, float, float);
        float v, expected;
    };
    // The in-out curve has mirrored halves: at 0.25 it is 10 x 2 x 0.0625 = 1.25 above the start,
    // at 0.75 the same 1.25 below the end. At 1 the elastic formula alone would give about 20.005,
    // outside the tolerance, so that curve has to land on its end value.
    const Case cases[] = {
        {EasingFunction::EaseInQuad, 0.5f, 12.5f},      // 10 x 0.25 + 10
        {EasingFunction::EaseOutQuad, 0.5f, 17.5f},
        {EasingFunction::EaseInOutQuad, 0.25f, 11.25f},
        {EasingFunction::EaseInOutQuad, 0.75f, 18.75f},
        {EasingFunction::EaseInOutQuad, 1.0f, 20.0f},
        {EasingFunction::EaseInSine, 1.0f, 20.0f},
        {EasingFunction::EaseOutSine, 1.0f, 20.0f},
        {EasingFunction::EaseInOutSine, 0.5f, 15.0f},
        {EasingFunction::EaseOutElastic, 0.0f, 10.0f},
        {EasingFunction::EaseOutElastic, 1.0f, 20.0f},
        {EasingFunction::EaseOutElastic, 0.075f, 20.0f},   // sin(0) = 0 leaves d + s
    };
    for (auto& c : cases) EXPECT_NEAR(c.f(10, 20, c.v), c.expected, 1e-4) << c.v;
    for (auto f : {EasingFunction::EaseInQuad, EasingFunction::EaseOutQuad, EasingFunction::EaseInOutQuad,
                   EasingFunction::EaseInSine, EasingFunction::EaseOutSine, EasingFunction::EaseInOutSine})
        EXPECT_NEAR(f(10, 20, 0), 10, 1e-5);
    // At 0.5 the sine is 0.5 and the decay 1/32, so the curve stands about 0.0156 above its end:
    // it overshoots before settling.
    EXPECT_NEAR(EasingFunction::EaseOutElastic(0, 1, 0.5f), 1 + std::pow(2.0, -5.0) * std::sin((0.5 - 0.075) * 2 * M_PI / 0.3), 1e-5);
}

TEST(StringHelpers, Tables) {
    EXPECT_EQ(StringHelpers::GetTaskString(NitroCharge::Nudge, 3), "NUDGE CARS (3)");
    EXPECT_EQ(StringHelpers::GetTaskString(NitroCharge::CoinSign, 10), "SMASH SIGN (10)");
    EXPECT_EQ(StringHelpers::GetTaskString(NitroCharge::UseHealthPad, 1), "USE HEALTH PAD (1)");
    EXPECT_EQ(StringHelpers::GetTitle(RaceEventType::RaceHeadToHead), "HEAD TO HEAD RACE");
    EXPECT_EQ(StringHelpers::GetTitle(RaceEventType::TestStraight), "TEST STRAIGHT");
    EXPECT_EQ(StringHelpers::GetSubTitle(RaceEventType::Sprint), "DASH TO FINISH");
    EXPECT_EQ(StringHelpers::GetSubTitle(RaceEventType::TimeTrial), "BEAT THE TIME");
    EXPECT_EQ(StringHelpers::GetCarClassString(CarClass::BikeFast), "CLASS: TURBO");
    EXPECT_EQ(StringHelpers::GetCarClassString(CarClass::CarQuick), "CLASS: FAST");
    EXPECT_EQ(StringHelpers::GetCarClassString(CarSelectPage::Special), "SPECIAL");
    EXPECT_EQ(StringHelpers::GetEventCoinType(EventCoinType::Multiplier), "COIN X");
    EXPECT_EQ(StringHelpers::AsCarSelectPage(CarClass::BikeGrippy), CarSelectPage::Grippy);
    EXPECT_EQ(StringHelpers::AsCarSelectPage(CarClass::BikeBalanced), CarSelectPage::Balanced);
    // An unknown class falls back to the balanced page here, whereas GetCarClassString throws for
    // one.
    EXPECT_EQ(StringHelpers::AsCarSelectPage(CarClass(42)), CarSelectPage::Balanced);
    EXPECT_EQ(StringHelpers::GetFTUEStepName(3), "finishedFTUE");
    EXPECT_EQ(StringHelpers::GetFTUEStepName(5), "None");
    EXPECT_EQ(StringHelpers::GetFTUEStepName(-1), "None");
}

TEST(StringHelpers, ValuesOutsideATableNameTheirParameter) {
    auto param = [](auto&& call) {
        try {
            call();
        } catch (const ArgumentOutOfRangeError& e) {
            return e.paramName();
        }
        // This marker keeps a call that did not throw apart from GetTitle and GetSubTitle, whose
        // errors carry an empty parameter name.
        return std::string("no error");
    };
    EXPECT_EQ(param([] { StringHelpers::GetTaskString(NitroCharge(20), 1); }), "nitroCharge");
    EXPECT_EQ(param([] { StringHelpers::GetTitle(RaceEventType(11)); }), "");
    EXPECT_EQ(param([] { StringHelpers::GetSubTitle(RaceEventType(-1)); }), "");
    EXPECT_EQ(param([] { StringHelpers::GetCarClassString(CarClass(8)); }), "carClass");
    EXPECT_EQ(param([] { StringHelpers::GetCarClassString(CarSelectPage(5)); }), "carSelectPage");
    EXPECT_EQ(param([] { StringHelpers::GetEventCoinType(EventCoinType(6)); }), "eventCoinType");
}

TEST(Names, FortyFourDistinctNames) {
    auto& names = Names::names();
    ASSERT_EQ(names.size(), 44u);
    // A set drops duplicates, so a repeated name would make it smaller than 44.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 44u);
}
