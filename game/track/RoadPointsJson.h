#pragma once
// A generated track as JSON text: the centre path, the lines and every road point. Floats are
// written with nine significant digits, enough to read every single-precision value back
// exactly, so two dumps are equal as text exactly when the tracks are equal bit for bit.
#include "game/track/CurveTrackCreator.h"

#include <string>

namespace Korvella::Core {

std::string RoadPointsJson(const CurveTrackCreator& creator);
// What the content stages placed, one line per object: the placed objects with their road
// point, template, position and rotation, then the pooled objects (coins, decoration) by road
// point; the crowd only as a count and the sum of its positions, as it runs to thousands.
std::string PlacedContentJson(const CurveTrackCreator& creator);

} // namespace Korvella::Core
