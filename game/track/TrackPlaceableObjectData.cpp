/*
 * Reads a placeable template and checks that it can be built and drawn. Sprite references are
 * looked up on their sheets while loading, so a misspelt name is reported with its index in the
 * list.
 */
#include "game/track/TrackPlaceableObjectData.h"

#include <string>

namespace Korvella::Core {
namespace {

// Whether "Sheet/name" names a sprite of assets/Sprites/Sheet.json.
bool SpriteExists(const std::string& reference) {
    // Splits at the last slash, so "Track/rock_1" is looked up as rock_1 on "Sprites/Track", and a
    // sheet may itself lie in a subfolder. A missing slash or an empty half names no sprite.
    auto slash = reference.rfind('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == reference.size()) return false;
    std::string sheet = "Sprites/" + reference.substr(0, slash), name = reference.substr(slash + 1);
    if (!engine::Assets::Exists(sheet)) return false;
    auto json = engine::Assets::LoadJson(sheet);
    auto sprites = json.find("sprites");
    if (sprites == json.end() || !sprites->is_array()) return false;
    for (auto& sprite : *sprites)
        if (sprite.is_object() && sprite.value("name", std::string()) == name) return true;
    return false;
}

} // namespace

void TrackPlaceableObjectData::ReadPlaceable(engine::AssetReader& r) {
    r.Optional("radius", radius);
    r.Optional("rotateOnTrack", rotateOnTrack);
    r.Optional("rotationInit", rotationInit);
    r.Optional("rotationVariation", rotationVariation);
    r("kind", kind);
    r("sprites", sprites);
    r.Optional("size", size);
    r.Optional("rockNum", rockNum);
    r.Optional("trackObstacle", trackObstacle);
    if (int(kind) < 0 || int(kind) > 11) r.Fail("kind", "unknown value");
    // Written as negations so that NaN fails as well.
    if (!(radius >= 0)) r.Fail("radius", "expected 0 or more");
    if (!(rotationVariation >= 0)) r.Fail("rotationVariation", "expected 0 or more");
    if (!(size.x > 0 && size.y > 0)) r.Fail("size", "expected a width and height above 0");
    if (sprites.empty()) r.Fail("sprites", "expected at least one sprite");
    if (sprites.size() > 8) r.Fail("sprites", "expected at most 8 sprites");
    for (size_t i = 0; i < sprites.size(); ++i)
        if (!SpriteExists(sprites[i]))
            r.Fail("sprites[" + std::to_string(i) + "]", "no sprite \"" + sprites[i] + "\" on its sheet");
    // The isOil flag is what makes contact start the car's oil instead of damage, so the kind
    // alone is not enough. The obstacle is optional, hence the presence test before the flag is
    // read.
    if (kind == PlaceableKind::Oil && !(trackObstacle && trackObstacle->isOil))
        r.Fail("trackObstacle.isOil", "an oil patch needs an obstacle with isOil set");
}

} // namespace Korvella::Core
