#pragma once
// One cross-section of the generated track, taken at one sample of the centre path.
//
// From left to right along x:
//   worldEdgeLeft <= endRoadLeft <= edgeRoadLeft <= sideRoadLeft <= trackPointLeft
//     < trackPointRight <= sideRoadRight <= edgeRoadRight <= endRoadRight <= worldEdgeRight
// with the bands between them: track band (tarmac or dirt), road, road edge, road end and
// world edge. y grows along the race; z is depth (negative is raised towards the camera).
#include "game/track/PlaceableSurface.h"
#include "game/track/PlacedObject.h"
#include "game/track/PlacedPooledObjectData.h"
#include "game/track/Surface.h"
#include "game/track/TrackThemeData.h"

#include "engine/core/Math.h"

#include <memory>
#include <vector>

namespace Korvella::Core {

class CurveRoadPoint {
public:
    // Depths written by SetDepth.
    static constexpr float track = 0.0f;
    static constexpr float sideRoad = -0.25f;
    static constexpr float edgeRoad = -0.25f;
    static constexpr float endRoad = -0.5f;
    static constexpr float worldEdge = -0.5f;

    // (A new member is copied by WithoutObjectsOrTheme too.)
    glm::vec3 worldEdgeLeft{0}, worldEdgeRight{0};
    glm::vec3 endRoadLeft{0}, endRoadRight{0};
    glm::vec3 edgeRoadLeft{0}, edgeRoadRight{0};
    glm::vec3 sideRoadRight{0}, sideRoadLeft{0};
    glm::vec3 trackPointLeft{0}, trackPointRight{0};
    glm::vec2 roadCenter{0};       // the centre-path sample
    glm::vec2 bollardLeft{0}, bollardRight{0};
    glm::vec2 raceLine{0};         // ideal driving line
    glm::vec2 direction{0};        // unit vector to the next point's race line; zero for the last
    bool powerOn = true;           // driving hint: keep the throttle on here
    glm::vec2 normal{0};           // normal of the centre path
    bool hasTarmac = false;        // the track band is tarmac, else dirt track
    float stress = 0;              // 0..1, how demanding the road ahead is
    float straightValue = 0;       // 0..1, how straight the road is around here
    float trackT = 0;              // 0..1 between the start and finish lines
    std::shared_ptr<const TrackThemeData> theme;   // may be absent
    std::vector<std::shared_ptr<PlacedObject>> placeableObjects;
    std::vector<PlacedPooledObjectData> placedPooledObjectData;
    int index = 0;                 // position in the track's list

    // The surface under lateral position x (y is not considered). A boundary belongs to the
    // band on its right; anything outside the road edges, the world edge too, is RoadEnd.
    Surface GetSurface(float x) const;
    // The first point of `roadPoints`, from this point's index on, whose roadCenter.y is at
    // least `distance` beyond this one's. This point itself when its index is outside the list
    // or the list ends first; the list's entry at this index when distance <= 0.
    const CurveRoadPoint& Ahead(float distance, const std::vector<CurveRoadPoint>& roadPoints) const;
    // The point across the track band at t (clamped to 0..1), x and y.
    glm::vec2 GetTrackPoint(float t) const;
    // A random point on a band: draws the side, then the fraction across (two RNG draws).
    // Raises an argument-out-of-range error naming "surface" for an unknown band, after the first draw.
    glm::vec2 GetRandomPointOnSurface(PlaceableSurface surface) const;
    // Writes the depths above into the z of all ten 3-vectors.
    void SetDepth();
    // A copy of everything but the two lists of what is placed on the point: a chunk keeps its
    // points' shape and hints, and the objects in lists of its own.
    CurveRoadPoint WithoutObjects() const;
    // The same without the theme either: for copies made over helper threads, where taking a
    // share of a theme that the whole track shares would have every thread contend for its count.
    CurveRoadPoint WithoutObjectsOrTheme() const;
};

} // namespace Korvella::Core
