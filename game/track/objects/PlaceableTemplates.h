#pragma once
// The templates of the placed track objects and of the pooled ones, built from their
// authored assets: a placed object's template is named after its asset (the game data's
// placeableObjects and obstacles), a pooled one after its kind ("Coin", "Tree", ...).
#include "engine/core/GameObject.h"

#include <string>

namespace Korvella::Core {

struct TrackPlaceableObjectData;

class PlaceableTemplates {
public:
    // Registers every placeable and pooled template that is not registered yet.
    static void Register();
    // Fills `root` as the placeable template authored in `data`.
    static void Build(engine::GameObject& root, const TrackPlaceableObjectData& data);
};

} // namespace Korvella::Core
