#pragma once
// An open path through a list of points in the x-y plane: one cubic Bezier segment between
// each pair of neighbouring points, with handles that follow the neighbours so the path is
// smooth through every point. The curve is flattened once into a dense polyline with an
// arc-length table; every query then works by distance along the path.
//
//   BezierPath path({{0, 0}, {0, 60}, {20, 120}});
//   glm::vec2 p = path.GetPointAtDistance(42);    // clamped to 0..length()
//   glm::vec2 n = path.GetNormalAtDistance(42);   // right-hand normal: (1, 0) going up +y
//
// All arithmetic is single precision and in a fixed order, so the same points give the
// same path, bit for bit, in every build.
#include "engine/core/Math.h"

#include <vector>

namespace Korvella::Core {

class BezierPath {
public:
    // Handle length as a fraction of the distance to the neighbouring point.
    static constexpr float handleLength = 0.3f;
    // Target spacing of the flattened polyline, in world units.
    static constexpr float resolution = 0.25f;

    BezierPath() = default;
    explicit BezierPath(std::vector<glm::vec2> points);

    const std::vector<glm::vec2>& points() const { return points_; }
    float length() const { return length_; }

    // Position, unit tangent and right-hand unit normal at a distance along the path. The
    // distance is clamped to the path: before 0 is the start, beyond length() the end.
    glm::vec2 GetPointAtDistance(float distance) const;
    glm::vec2 GetDirectionAtDistance(float distance) const;
    glm::vec2 GetNormalAtDistance(float distance) const;
    // The same, for callers that sample many nearby distances: `hint` is where the search
    // starts and is left at the segment found (start it at 0). The result does not depend on it.
    glm::vec2 GetPointAtDistance(float distance, size_t& hint) const;
    // The x of the points at base + spacing * j for j = first .. end - 1, added up in that
    // order (what the sum of those GetPointAtDistance(.., hint) calls gives); `hint` is left
    // at the first point's segment.
    float SumOfXAt(float base, float spacing, int first, int end, size_t& hint) const;
    // Point and normal at one distance with one search.
    void GetPointAndNormalAtDistance(float distance, glm::vec2& point, glm::vec2& normal) const;
    // Distance along the path of the path point nearest to p.
    float GetClosestDistanceAlongPath(glm::vec2 p) const;

    // The flattened polyline and its cumulative lengths (for drawing and tests).
    const std::vector<glm::vec2>& vertices() const { return vertices_; }
    const std::vector<float>& cumulativeLengths() const { return cumulative_; }

private:
    struct Sample {
        size_t index;   // polyline segment vertices_[index] .. vertices_[index + 1]
        float t;        // fraction along that segment
    };
    Sample Locate(float distance) const;
    Sample LocateFrom(float distance, size_t segment) const;
    glm::vec2 PointAt(Sample s) const;
    glm::vec2 DirectionAt(Sample s) const;
    void BuildBuckets();

    std::vector<glm::vec2> points_;
    std::vector<glm::vec2> vertices_;
    std::vector<glm::vec2> tangents_;   // unit tangent at each vertex
    std::vector<float> cumulative_;     // distance from the start to each vertex
    float length_ = 0;
    // bucketStart_[b]: a polyline segment at or before distance b * bucketSize_.
    std::vector<size_t> bucketStart_;
    float bucketSize_ = 1;
};

} // namespace Korvella::Core
