/*
 * Turns enum values and step numbers into the fixed texts the game shows or records. Most calls go
 * through Lookup, which uses the enum's integer value as an index into a table, so table order
 * must follow enum order. Values outside a table raise ArgumentOutOfRangeError, while the page
 * mapping and the step names fall back to a default instead.
 */
#include "game/core/util/StringHelpers.h"

#include "game/core/util/ArgumentOutOfRangeError.h"

#include <array>

namespace Korvella::Core {
namespace {

// N comes from the table itself, so the bound follows its size. The sign is tested before the
// cast, since a negative value would turn into a huge index.
template <size_t N>
const char* Lookup(const std::array<const char*, N>& table, int value, const char* param) {
    if (value < 0 || size_t(value) >= N) throw ArgumentOutOfRangeError(param, "value " + std::to_string(value));
    return table[size_t(value)];
}

// Every entry needs its "{0}", which GetTaskString replaces with the count. The size is written
// out, so a forgotten entry still compiles and leaves a null pointer at the end.
constexpr std::array<const char*, 20> kTaskFormats = {
    "NUDGE CARS ({0})", "NEAR MISS ({0})",   "DESTRUCTION ({0})",  "RAMP JUMP ({0})",
    "JUMP SPIN ({0})",  "TAKE DOWN ({0})",   "THREAD THE NEEDLE ({0})", "BOOST PLATE ({0})",
    "SMASH SIGN ({0})", "DRIFT ({0})",       "CHECKPOINT ({0})",   "FINISH RACE ({0})",
    "FINISH FIRST ({0})", "TOP SPEED ({0})", "USE NITRO ({0})",    "UPGRADE NITRO ({0})",
    "UPGRADE ACCELERATION ({0})", "UPGRADE SPEED ({0})", "BUY A CAR ({0})", "USE HEALTH PAD ({0})"};

constexpr std::array<const char*, 11> kTitles = {"RALLY", "HEAD TO HEAD", "SURVIVAL", "ENDURANCE",
                                                  "OFF ROAD", "RACE", "HEAD TO HEAD RACE", "SPRINT",
                                                  "HEAD TO HEAD DRAG", "TIME TRIAL", "TEST STRAIGHT"};

// Shares its index with kTitles, so a new race event type needs an entry at the same position in
// both.
constexpr std::array<const char*, 11> kSubTitles = {
    "FINISH IN FIRST PLACE", "BEAT THE RIVAL", "COMPLETE THE RACE", "FINISH IN FIRST PLACE",
    "FINISH IN FIRST PLACE", "FINISH IN FIRST PLACE", "BEAT THE RIVAL", "DASH TO FINISH",
    "BEAT THE RIVAL", "BEAT THE TIME", "TEST STRAIGHT"};

// The second four repeat the first four, so classes four apart read the same.
constexpr std::array<const char*, 8> kCarClassTexts = {
    "CLASS: BALANCED", "CLASS: FAST", "CLASS: TURBO", "CLASS: GOOD GRIP",
    "CLASS: BALANCED", "CLASS: FAST", "CLASS: TURBO", "CLASS: GOOD GRIP"};

constexpr std::array<const char*, 5> kPageTexts = {"CLASS: BALANCED", "CLASS: FAST", "CLASS: TURBO",
                                                    "CLASS: GOOD GRIP", "SPECIAL"};

constexpr std::array<const char*, 6> kEventCoinTexts = {"PICKUPS", "TAKE DOWN", "JUMP SPIN",
                                                         "SPEED", "COIN X", "MISC"};

constexpr std::array<const char*, 5> kFtueSteps = {"ftueStart", "checkpoint", "usedNitro", "finishedFTUE",
                                                    "startedNextRace"};

} // namespace

std::string StringHelpers::GetTaskString(NitroCharge nitroCharge, int count) {
    std::string text = Lookup(kTaskFormats, int(nitroCharge), "nitroCharge");
    auto at = text.find("{0}");
    // The 3 is the length of "{0}": value 1 with count 4 gives "NEAR MISS (4)". Without the
    // marker, replace would throw std::out_of_range.
    return text.replace(at, 3, std::to_string(count));
}

std::string StringHelpers::GetTitle(RaceEventType raceEventType) { return Lookup(kTitles, int(raceEventType), ""); }

std::string StringHelpers::GetSubTitle(RaceEventType raceEventType) {
    return Lookup(kSubTitles, int(raceEventType), "");
}

std::string StringHelpers::GetCarClassString(CarClass carClass) {
    return Lookup(kCarClassTexts, int(carClass), "carClass");
}

std::string StringHelpers::GetCarClassString(CarSelectPage carSelectPage) {
    return Lookup(kPageTexts, int(carSelectPage), "carSelectPage");
}

// Car and bike variants of a class share one page. Any other value, even one outside the enum,
// lands on Balanced rather than raising an error.
CarSelectPage StringHelpers::AsCarSelectPage(CarClass carClass) {
    switch (carClass) {
        case CarClass::CarQuick: case CarClass::BikeQuick: return CarSelectPage::Quick;
        case CarClass::CarFast: case CarClass::BikeFast: return CarSelectPage::Fast;
        case CarClass::CarGrippy: case CarClass::BikeGrippy: return CarSelectPage::Grippy;
        default: return CarSelectPage::Balanced;
    }
}

std::string StringHelpers::GetEventCoinType(EventCoinType eventCoinType) {
    return Lookup(kEventCoinTexts, int(eventCoinType), "eventCoinType");
}

std::string StringHelpers::GetFTUEStepName(int step) {
    // Steps outside the table are an accepted input here: -1 and 5 both give "None".
    if (step < 0 || step >= int(kFtueSteps.size())) return "None";
    return kFtueSteps[size_t(step)];
}

} // namespace Korvella::Core
