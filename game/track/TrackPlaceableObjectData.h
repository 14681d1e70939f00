#pragma once
// An authored placeable template (assets/Placeables/..., and the obstacle assets under
// Obstacles/): the room it needs and how the generator turns it, what it is built as and its
// look. The template of a placed object is named after its asset ("Placeables/Rock Small").
#include "game/track/PlaceableKind.h"
#include "game/track/TrackObstacleData.h"

#include "engine/core/Assets.h"
#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <vector>

namespace Korvella::Core {

struct TrackPlaceableObjectData {
    float radius = 1;               // room the object needs; placed objects keep the sum of their radii apart
    bool rotateOnTrack = false;     // the chunk turns the object to the generator's rotation
    float rotationInit = 0;         // degrees: base of the rotation draw
    float rotationVariation = 0;    // degrees: half-width of the rotation draw
    PlaceableKind kind = PlaceableKind::Rock;
    std::vector<std::string> sprites;   // drawn parts, bottom first ("Track/rock_1")
    glm::vec2 size{1, 1};           // extent of its collider or trigger
    int32_t rockNum = 1;            // rocks: 1 takes the theme's first rock colour, any other the second
    std::optional<TrackObstacleData> trackObstacle;   // present on what hurts a car

    // Reads the fields above; the sprites must exist on their sheets.
    void ReadPlaceable(engine::AssetReader& r);
    void Read(engine::AssetReader& r) { ReadPlaceable(r); }
};

} // namespace Korvella::Core
