#pragma once
// An obstacle template as the game data's obstacle lookup sees it: its kind, its world lock
// and where across the track it may stand, on top of what every placeable template has.
// Authored as an asset under "Obstacles"; the asset's path names its template.
#include "game/core/util/ArgumentOutOfRangeError.h"
#include "game/track/ObstacleType.h"
#include "game/track/TrackPlaceableObjectData.h"
#include "game/track/TrackPlacement.h"
#include "game/track/WorldId.h"

#include "engine/core/Assets.h"

#include <string>

namespace Korvella::Core {

struct PlaceableObstacle : TrackPlaceableObjectData {
    ObstacleType obstacleType = ObstacleType::DontUse;
    bool lockToSpecificWorld = false;
    WorldId appearInWorld = WorldId::Desert;
    bool avoid = false, doCones = false, lockToCenterOfTrack = false;   // authored; nothing reads them
    float warningDistance = 10;   // editor display only
    float warningRadius = 1.5f;   // editor display only
    float rightAnchor = 1;
    float leftAnchor = -1;
    float centerAnchor = 0;
    bool canBeLeft = true;
    bool canBeCenter = true;
    bool canBeRight = true;

    bool CanBe(TrackPlacement _trackPlacement) const {
        switch (_trackPlacement) {
            case TrackPlacement::Center: return canBeCenter;
            case TrackPlacement::Left: return canBeLeft;
            case TrackPlacement::Right: return canBeRight;
        }
        throw ArgumentOutOfRangeError("_trackPlacement");
    }
    float GetOffset(TrackPlacement placement) const {
        switch (placement) {
            case TrackPlacement::Center: return centerAnchor;
            case TrackPlacement::Left: return leftAnchor;
            case TrackPlacement::Right: return rightAnchor;
        }
        throw ArgumentOutOfRangeError("placement");
    }

    void Read(engine::AssetReader& r) {
        ReadPlaceable(r);
        r("obstacleType", obstacleType);
        r.Optional("lockToSpecificWorld", lockToSpecificWorld);
        r.Optional("appearInWorld", appearInWorld);
        r.Optional("avoid", avoid);
        r.Optional("doCones", doCones);
        r.Optional("lockToCenterOfTrack", lockToCenterOfTrack);
        r.Optional("warningDistance", warningDistance);
        r.Optional("warningRadius", warningRadius);
        r.Optional("rightAnchor", rightAnchor);
        r.Optional("leftAnchor", leftAnchor);
        r.Optional("centerAnchor", centerAnchor);
        r.Optional("canBeLeft", canBeLeft);
        r.Optional("canBeCenter", canBeCenter);
        r.Optional("canBeRight", canBeRight);
    }
};

} // namespace Korvella::Core
