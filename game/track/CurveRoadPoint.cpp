/*
 * Answers questions about one cross-section of the track and makes lighter copies of it. Surface
 * lookup and random placement both read the same left and right edge points, so they depend on
 * those edges staying ordered along x. The depth pass changes only z, which neither of them reads.
 */
#include "game/track/CurveRoadPoint.h"

#include "game/core/util/ArgumentOutOfRangeError.h"
#include "game/core/util/RNG.h"

namespace Korvella::Core {

Surface CurveRoadPoint::GetSurface(float x) const {
    // The tests run left to right, so the first boundary greater than x decides. With
    // edgeRoadLeft.x = -6, sideRoadLeft.x = -4 and trackPointLeft.x = -2, x = -4 fails the first
    // two tests and gives Road.
    if (x < edgeRoadLeft.x) return Surface::RoadEnd;
    if (x < sideRoadLeft.x) return Surface::RoadEdge;
    if (x < trackPointLeft.x) return Surface::Road;
    if (x < trackPointRight.x) return hasTarmac ? Surface::Tarmac : Surface::Track;
    if (x < sideRoadRight.x) return Surface::Road;
    if (x < edgeRoadRight.x) return Surface::RoadEdge;
    return Surface::RoadEnd;
}

// The result refers either to this object or into the caller's list, so it must not outlive them
// or a resize of that list.
const CurveRoadPoint& CurveRoadPoint::Ahead(float distance, const std::vector<CurveRoadPoint>& roadPoints) const {
    if (index < 0 || size_t(index) >= roadPoints.size()) return *this;
    if (distance <= 0) return roadPoints[size_t(index)];
    // Distances are measured from this object's own centre, which may be a copy of the list's
    // entry. From y = 10 with distance 1, centres at 10.9 and 11.5 give the second, as 0.9 falls
    // short.
    for (size_t i = size_t(index); i < roadPoints.size(); ++i)
        if (roadPoints[i].roadCenter.y - roadCenter.y >= distance) return roadPoints[i];
    return *this;
}

glm::vec2 CurveRoadPoint::GetTrackPoint(float t) const {
    float c = engine::Mathf::Clamp01(t);
    return {trackPointLeft.x + (trackPointRight.x - trackPointLeft.x) * c,
            trackPointLeft.y + (trackPointRight.y - trackPointLeft.y) * c};
}

glm::vec2 CurveRoadPoint::GetRandomPointOnSurface(PlaceableSurface surface) const {
    // Drawn even for the bands that ignore it, so each valid band takes the same number of draws
    // and later random results don't shift.
    float side = RNG::Value();
    bool left = side > 0.5f;
    glm::vec3 a, b;
    switch (surface) {
        case PlaceableSurface::Anywhere: a = endRoadLeft; b = endRoadRight; break;
        case PlaceableSurface::Track: a = trackPointLeft; b = trackPointRight; break;
        case PlaceableSurface::RoadAndTrack: a = sideRoadLeft; b = sideRoadRight; break;
        case PlaceableSurface::Road:
            if (left) { a = sideRoadLeft; b = trackPointLeft; } else { a = trackPointRight; b = sideRoadRight; }
            break;
        case PlaceableSurface::RoadEdge:
            if (left) { a = edgeRoadLeft; b = sideRoadLeft; } else { a = sideRoadRight; b = edgeRoadRight; }
            break;
        case PlaceableSurface::RoadEnd:
            if (left) { a = endRoadLeft; b = edgeRoadLeft; } else { a = edgeRoadRight; b = endRoadRight; }
            break;
        case PlaceableSurface::NotOnTrack:
            if (left) { a = endRoadLeft; b = trackPointLeft; } else { a = trackPointRight; b = endRoadRight; }
            break;
        default: throw ArgumentOutOfRangeError("surface");
    }
    float t = engine::Mathf::Clamp01(RNG::Value());
    // y is blended as well as x, because the two ends of a band can lie at different y.
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

void CurveRoadPoint::SetDepth() {
    trackPointLeft.z = track;
    trackPointRight.z = track;
    sideRoadLeft.z = sideRoad;
    sideRoadRight.z = sideRoad;
    edgeRoadLeft.z = edgeRoad;
    edgeRoadRight.z = edgeRoad;
    endRoadLeft.z = endRoad;
    endRoadRight.z = endRoad;
    worldEdgeLeft.z = worldEdge;
    worldEdgeRight.z = worldEdge;
}

CurveRoadPoint CurveRoadPoint::WithoutObjects() const {
    CurveRoadPoint p = WithoutObjectsOrTheme();
    p.theme = theme;
    return p;
}

CurveRoadPoint CurveRoadPoint::WithoutObjectsOrTheme() const {
    // Starts from defaults, so the theme is null and both object lists are empty. A member left
    // out below would silently keep its default, such as powerOn = true.
    CurveRoadPoint p;
    p.worldEdgeLeft = worldEdgeLeft;
    p.worldEdgeRight = worldEdgeRight;
    p.endRoadLeft = endRoadLeft;
    p.endRoadRight = endRoadRight;
    p.edgeRoadLeft = edgeRoadLeft;
    p.edgeRoadRight = edgeRoadRight;
    p.sideRoadRight = sideRoadRight;
    p.sideRoadLeft = sideRoadLeft;
    p.trackPointLeft = trackPointLeft;
    p.trackPointRight = trackPointRight;
    p.roadCenter = roadCenter;
    p.bollardLeft = bollardLeft;
    p.bollardRight = bollardRight;
    p.raceLine = raceLine;
    p.direction = direction;
    p.powerOn = powerOn;
    p.normal = normal;
    p.hasTarmac = hasTarmac;
    p.stress = stress;
    p.straightValue = straightValue;
    p.trackT = trackT;
    p.index = index;
    return p;
}

} // namespace Korvella::Core
