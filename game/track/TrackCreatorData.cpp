/*
 * Fills a world's generation settings from an asset and then checks them, so that values the
 * generator cannot work with are reported under their key. All fields are read before the first
 * check, which means defaults and authored values go through the same tests. The two theme lists
 * share one helper, run once for each list after the number checks.
 */
#include "game/track/TrackCreatorData.h"

#include <string>

namespace Korvella::Core {
namespace {

// A theme list the generator can run off: at least two change points, in order, the last
// at the end of the race, every theme an existing asset.
void CheckThemes(const engine::AssetReader& r, const char* key, const std::vector<TrackThemePos>& themes) {
    // Two entries are the least that span a stretch: with positions 0, 0.4 and 1, the first theme
    // holds up to 0.4 and the second up to 1. This test must stay ahead of the back() call below,
    // which needs a non-empty list.
    if (themes.size() < 2) r.Fail(key, "expected at least two theme positions (the last at pos 1)");
    for (size_t i = 0; i < themes.size(); ++i) {
        std::string at = std::string(key) + "[" + std::to_string(i) + "]";
        // Equal neighbours pass; only a step down is refused.
        if (i > 0 && themes[i].pos < themes[i - 1].pos) r.Fail(at + ".pos", "positions must not go down");
        if (!engine::Assets::Exists(themes[i].theme.path()))
            r.Fail(at + ".theme", "no theme asset \"" + themes[i].theme.path() + "\"");
    }
    // TrackThemePos::Read refuses positions above 1, so together with this test the last one is
    // exactly 1.
    if (themes.back().pos < 1) r.Fail(std::string(key) + "[" + std::to_string(themes.size() - 1) + "].pos",
                                      "the last theme position must be 1 so the whole race has a theme");
}

} // namespace

void TrackCreatorData::Read(engine::AssetReader& r) {
    r.Optional("worldID", worldID);
    r.Optional("location", location);
    r.Optional("autoDrivePowerLookAhead", autoDrivePowerLookAhead);
    r.Optional("autoDrivePowerOnDot", autoDrivePowerOnDot);
    r.Optional("raceLineLookAhead", raceLineLookAhead);
    r.Optional("stepSize", stepSize);
    r.Optional("roadSegmentSize", roadSegmentSize);
    r.Optional("randomMoveAmountMultiplier", randomMoveAmountMultiplier);
    r.Optional("trackSmoothingCount", trackSmoothingCount);
    r.Optional("pools", pools);
    r.Optional("bollardChangeAmount", bollardChangeAmount);
    r.Optional("averageLookAheadPoints", averageLookAheadPoints);
    r.Optional("averageLookAheadDistance", averageLookAheadDistance);
    r.Optional("lookaheadDistance", lookaheadDistance);
    r("lightThemes", lightThemes);
    r("darkThemes", darkThemes);
    r.Optional("stressLookAhead", stressLookAhead);
    r.Optional("stressRewind", stressRewind);
    r.Optional("maxStressDistance", maxStressDistance);
    r.Optional("straightnessMinDot", straightnessMinDot);
    r.Optional("straightnessAddPerStep", straightnessAddPerStep);
    r.Optional("straightnessRemovePerStep", straightnessRemovePerStep);
    r.Optional("trackObjectList", trackObjectList);
    r.Optional("objectList", objectList);
    r.Optional("obstacles", obstacles);

    // These bounds are plain numbers, so a new world or location with a higher value is refused
    // until they are raised.
    if (int(worldID) < 0 || int(worldID) > 2) r.Fail("worldID", "unknown value");
    if (int(location) < 0 || int(location) > 7) r.Fail("location", "unknown value");
    // Windows and divisions of the generator that would otherwise divide by zero, never end or read past the list.
    if (trackSmoothingCount < 1) r.Fail("trackSmoothingCount", "expected 1 or more");
    if (raceLineLookAhead < 1) r.Fail("raceLineLookAhead", "expected 1 or more");
    if (averageLookAheadPoints < 1) r.Fail("averageLookAheadPoints", "expected 1 or more");
    if (autoDrivePowerLookAhead < 0) r.Fail("autoDrivePowerLookAhead", "expected 0 or more");
    roadSegmentSize.RequireOrderedRange(r, "roadSegmentSize");
    stepSize.RequireOrderedRange(r, "stepSize");
    // Only the value in use is tested: the minimum for a range, the fixed value otherwise. The
    // negated comparison also catches NaN, which a test for 0 or less would let through.
    bool ranged = roadSegmentSize.rangeOrFixed == RangeOrFixed::Range;
    if (ranged ? !(roadSegmentSize.minValue > 0) : !(roadSegmentSize.fixedValue > 0))
        r.Fail("roadSegmentSize", "expected a distance above 0 between road points");
    // Tested for a fixed size too, since the maximum is what converts distances to counts: a fixed
    // 0.6 with a maximum of 0 still fails.
    if (!(roadSegmentSize.maxValue > 0)) r.Fail("roadSegmentSize.maxValue", "expected a distance above 0");
    if (stressLookAhead < 0) r.Fail("stressLookAhead", "expected 0 or more");
    if (stressRewind < 0) r.Fail("stressRewind", "expected 0 or more");
    if (maxStressDistance < 0) r.Fail("maxStressDistance", "expected 0 or more");
    CheckThemes(r, "lightThemes", lightThemes);
    CheckThemes(r, "darkThemes", darkThemes);
    // The object list may be left empty; only a path that is given has to exist.
    if (!trackObjectList.empty() && !engine::Assets::Exists(trackObjectList.path()))
        r.Fail("trackObjectList", "no object list asset \"" + trackObjectList.path() + "\"");
}

} // namespace Korvella::Core
