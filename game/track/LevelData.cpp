/*
 * Copies a level's road geometry from another level and loads it from an asset. Loading first
 * reads all fields and then checks them together, so values that keep their defaults are checked
 * as well. Both functions name the fields one by one, so a new field has to be added to each.
 */
#include "game/track/LevelData.h"

namespace Korvella::Core {

// Overwrites this level in place. The ranged values go through DeepCopy, the plain numbers by
// assignment; a field missing from this list would silently keep its old value.
void LevelData::Duplicate(const LevelData& other) {
    gameMode = other.gameMode;
    doTrackObjects = other.doTrackObjects;
    trackWidth = other.trackWidth;
    startTrackTrackLength = other.startTrackTrackLength;
    endTrackTrackLength = other.endTrackTrackLength;
    startingLineStartAt = other.startingLineStartAt;
    innerStepSize = other.innerStepSize.DeepCopy();
    roadThicknessChange = other.roadThicknessChange;
    sideRoadThickness = other.sideRoadThickness.DeepCopy();
    edgeRoadThickness = other.edgeRoadThickness.DeepCopy();
    sideRoadThicknessChange = other.sideRoadThicknessChange;
    edgeRoadThicknessChange = other.edgeRoadThicknessChange;
    worldEdgeSize = other.worldEdgeSize;
    tarmacChangeAmount = other.tarmacChangeAmount;
    tarmacThicknessChange = other.tarmacThicknessChange;
    tarmacThickness = other.tarmacThickness.DeepCopy();
}

void LevelData::Read(engine::AssetReader& r) {
    r.Optional("gameMode", gameMode);
    r.Optional("doTrackObjects", doTrackObjects);
    r.Optional("trackWidth", trackWidth);
    r.Optional("startTrackTrackLength", startTrackTrackLength);
    r.Optional("endTrackTrackLength", endTrackTrackLength);
    r.Optional("startingLineStartAt", startingLineStartAt);
    r.Optional("innerStepSize", innerStepSize);
    r.Optional("roadThicknessChange", roadThicknessChange);
    r.Optional("sideRoadThickness", sideRoadThickness);
    r.Optional("edgeRoadThickness", edgeRoadThickness);
    r.Optional("sideRoadThicknessChange", sideRoadThicknessChange);
    r.Optional("edgeRoadThicknessChange", edgeRoadThicknessChange);
    r.Optional("worldEdgeSize", worldEdgeSize);
    r.Optional("tarmacChangeAmount", tarmacChangeAmount);
    r.Optional("tarmacThicknessChange", tarmacThicknessChange);
    r.Optional("tarmacThickness", tarmacThickness);

    // The enum is compared as a number because it can hold values outside its named ones; 0 to 3
    // are the modes GameMode declares.
    if (int(gameMode) < 0 || int(gameMode) > 3) r.Fail("gameMode", "unknown value");
    // Every range here is drawn from or clamped to: a minimum above the maximum is an authoring
    // mistake (a clamp to such a range flips between its two ends).
    innerStepSize.RequireOrderedRange(r, "innerStepSize");
    sideRoadThickness.RequireOrderedRange(r, "sideRoadThickness");
    edgeRoadThickness.RequireOrderedRange(r, "edgeRoadThickness");
    tarmacThickness.RequireOrderedRange(r, "tarmacThickness");
    if (startTrackTrackLength < 0) r.Fail("startTrackTrackLength", "expected a length of 0 or more");
    if (endTrackTrackLength < 0) r.Fail("endTrackTrackLength", "expected a length of 0 or more");
    // Checks only the form in use: a range by its minimum, which is enough since its order is
    // checked above, and a fixed length by its own value. A range of 0 to 10 passes whatever
    // fixedValue holds.
    if (innerStepSize.rangeOrFixed == RangeOrFixed::Range ? innerStepSize.minValue < 0 : innerStepSize.fixedValue < 0)
        r.Fail("innerStepSize", "expected lengths of 0 or more");
}

} // namespace Korvella::Core
