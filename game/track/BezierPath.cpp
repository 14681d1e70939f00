/*
 * Turns a list of points into a smooth path that can be sampled by distance. The constructor joins
 * neighbouring points with cubic Bezier pieces and flattens them into a polyline held in three
 * parallel lists: vertices, tangents and the distance from the start to each vertex. A query finds
 * the segment that contains its distance, then interpolates position or direction within it.
 * Buckets give Locate a close starting segment for that search, while callers that move along
 * steadily can pass a hint instead. The queries are const and leave the lists as they are.
 */
#include "game/track/BezierPath.h"

#include <algorithm>
#include <cmath>

namespace Korvella::Core {
namespace {

float Length(glm::vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Unit vector, or zero for a vector too short to have a direction.
glm::vec2 Normalised(glm::vec2 v) {
    float len = Length(v);
    if (len < 1e-12f) return {0, 0};
    return {v.x / len, v.y / len};
}

glm::vec2 Bezier(glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, glm::vec2 p3, float t) {
    float u = 1 - t;
    float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

// The callers normalise the result, so only its direction matters here.
glm::vec2 BezierDerivative(glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, glm::vec2 p3, float t) {
    float u = 1 - t;
    float a = 3 * u * u, b = 6 * u * t, c = 3 * t * t;
    return {a * (p1.x - p0.x) + b * (p2.x - p1.x) + c * (p3.x - p2.x),
            a * (p1.y - p0.y) + b * (p2.y - p1.y) + c * (p3.y - p2.y)};
}

// A quarter turn clockwise with y up: the tangent (0, 1) gives (1, 0).
glm::vec2 RightNormal(glm::vec2 tangent) { return {tangent.y, -tangent.x}; }

} // namespace

// No points leave the lists empty, and one point gives a single vertex facing (0, 1). Neither has
// a segment, so the queries test for both before they interpolate.
BezierPath::BezierPath(std::vector<glm::vec2> points) : points_(std::move(points)) {
    const size_t n = points_.size();
    if (n == 0) return;
    if (n == 1) {
        vertices_ = {points_[0]};
        tangents_ = {{0, 1}};
        cumulative_ = {0};
        BuildBuckets();
        return;
    }

    // Tangent at every point: along the chord at the two ends, else the mean of the
    // directions to and from the neighbours.
    std::vector<glm::vec2> tangent(n);
    for (size_t i = 0; i < n; ++i) {
        glm::vec2 dir;
        if (i == 0) dir = Normalised(points_[1] - points_[0]);
        else if (i == n - 1) dir = Normalised(points_[n - 1] - points_[n - 2]);
        else {
            // Both directions have unit length before they are added, so a long neighbouring chord
            // does not outweigh a short one: (1, 0) and (0, 1) give about (0.71, 0.71).
            glm::vec2 in = Normalised(points_[i] - points_[i - 1]);
            glm::vec2 out = Normalised(points_[i + 1] - points_[i]);
            dir = Normalised(in + out);
            if (dir == glm::vec2(0, 0)) dir = out;   // the path turns straight back
        }
        tangent[i] = dir;
    }

    // Each segment's handles and subdivisions first, so the polyline's lists are sized once.
    struct Piece {
        glm::vec2 p0, p1, p2, p3;
        int steps;
    };
    std::vector<Piece> pieces(n - 1);
    // One vertex for the start of the path, then one for each step, since neighbouring pieces
    // share the point where they join.
    size_t total = 1;
    for (size_t i = 0; i + 1 < n; ++i) {
        Piece& piece = pieces[i];
        piece.p0 = points_[i];
        piece.p3 = points_[i + 1];
        float chord = Length(piece.p3 - piece.p0);
        // The two pieces that meet at a point place their handles along the same tangent, so the
        // path runs through it without a corner.
        piece.p1 = piece.p0 + tangent[i] * (chord * handleLength);
        piece.p2 = piece.p3 - tangent[i + 1] * (chord * handleLength);
        // Enough subdivisions for the control polygon's length at the target spacing.
        float estimate = Length(piece.p1 - piece.p0) + Length(piece.p2 - piece.p1) + Length(piece.p3 - piece.p2);
        // The control polygon is at least as long as the curve, so dividing its length by the
        // spacing does not give too few steps. A length of 10 at a spacing of 0.3 gives 34.
        int steps = int(std::ceil(estimate / resolution));
        // Coinciding points give a length of 0, and so one step and a zero-length segment, which
        // the lookups skip.
        if (steps < 1) steps = 1;
        if (steps > 100000) steps = 100000;
        piece.steps = steps;
        total += size_t(steps);
    }
    vertices_.resize(total);
    tangents_.resize(total);
    cumulative_.resize(total);
    glm::vec2* vertex = vertices_.data();
    glm::vec2* tangentAt = tangents_.data();
    float* cumulative = cumulative_.data();

    vertex[0] = points_[0];
    cumulative[0] = 0;
    {
        const Piece& first = pieces[0];
        glm::vec2 d = Normalised(BezierDerivative(first.p0, first.p1, first.p2, first.p3, 0));
        // The derivative vanishes when the first two points coincide, and there is no earlier
        // tangent to copy as the loop below does.
        tangentAt[0] = d == glm::vec2(0, 0) ? glm::vec2(0, 1) : d;
    }
    size_t k = 1;   // the next vertex
    for (const Piece& piece : pieces) {
        const glm::vec2 p0 = piece.p0, p1 = piece.p1, p2 = piece.p2, p3 = piece.p3;
        const int steps = piece.steps;
        for (int s = 1; s <= steps; ++s, ++k) {
            float t = float(s) / float(steps);
            // The last step takes the point itself, so rounding in the Bezier sum cannot shift the
            // place where two pieces join.
            glm::vec2 v = s == steps ? p3 : Bezier(p0, p1, p2, p3, t);
            glm::vec2 d = Normalised(BezierDerivative(p0, p1, p2, p3, t));
            if (d == glm::vec2(0, 0)) d = tangentAt[k - 1];
            // Distance is measured along the straight segments, not the exact curve, which matches
            // the linear interpolation in PointAt.
            cumulative[k] = cumulative[k - 1] + Length(v - vertex[k - 1]);
            vertex[k] = v;
            tangentAt[k] = d;
        }
    }
    length_ = cumulative_.back();
    BuildBuckets();
}

void BezierPath::BuildBuckets() {
    const size_t segments = vertices_.size() > 1 ? vertices_.size() - 1 : 1;
    bucketSize_ = length_ > 0 ? length_ / float(segments) : 1;
    bucketStart_.assign(segments + 1, 0);
    size_t seg = 0;
    // Each entry is the segment that holds the bucket's starting distance. Cumulative distances 0,
    // 1, 3, 4 give buckets at 0, 1.33, 2.67 and 4 and the segments 0, 1, 1, 2. The segment only
    // moves forward, so one pass over the vertices fills the list.
    for (size_t b = 0; b < bucketStart_.size(); ++b) {
        float at = float(b) * bucketSize_;
        while (seg + 2 < vertices_.size() && cumulative_[seg + 1] <= at) ++seg;
        bucketStart_[b] = seg;
    }
}

BezierPath::Sample BezierPath::Locate(float distance) const {
    // Distances outside the path need no search. The negated test also catches NaN, which must not
    // reach the integer conversion below.
    if (vertices_.size() < 2 || !(distance > 0) || distance >= length_) return LocateFrom(distance, 0);
    size_t b = size_t(distance / bucketSize_);
    if (b >= bucketStart_.size()) b = bucketStart_.size() - 1;
    return LocateFrom(distance, bucketStart_[b]);
}

// The segment with cumulative[seg] <= distance < cumulative[seg + 1] (zero-length segments
// skipped), found by walking from any start: the answer is unique, so it does not depend on it.
inline BezierPath::Sample BezierPath::LocateFrom(float distance, size_t seg) const {
    // This result has no second vertex to interpolate towards, so callers test the vertex count
    // before using it.
    if (vertices_.size() < 2) return {0, 0};
    if (!(distance > 0)) return {0, 0};   // also NaN
    // The end is the last segment at fraction 1, not a segment of its own, so index + 1 stays a
    // valid vertex.
    if (distance >= length_) return {vertices_.size() - 2, 1};
    if (seg > vertices_.size() - 2) seg = vertices_.size() - 2;
    while (seg > 0 && cumulative_[seg] > distance) --seg;
    while (seg + 2 < vertices_.size() && cumulative_[seg + 1] <= distance) ++seg;
    // With cumulative distances 2 and 4 around a distance of 2.5, t is 0.25.
    float span = cumulative_[seg + 1] - cumulative_[seg];
    float t = span > 0 ? (distance - cumulative_[seg]) / span : 0;
    return {seg, t};
}

glm::vec2 BezierPath::PointAt(Sample s) const {
    glm::vec2 a = vertices_[s.index], b = vertices_[s.index + 1];
    return {a.x + (b.x - a.x) * s.t, a.y + (b.y - a.y) * s.t};
}

glm::vec2 BezierPath::DirectionAt(Sample s) const {
    glm::vec2 a = tangents_[s.index], b = tangents_[s.index + 1];
    // A mix of two different unit tangents is shorter than 1 and has to be normalised again.
    // Opposite tangents can cancel out, and then the segment's first one is used.
    glm::vec2 d = Normalised({a.x + (b.x - a.x) * s.t, a.y + (b.y - a.y) * s.t});
    return d == glm::vec2(0, 0) ? a : d;
}

glm::vec2 BezierPath::GetPointAtDistance(float distance) const {
    if (vertices_.empty()) return {0, 0};
    if (vertices_.size() == 1) return vertices_[0];
    return PointAt(Locate(distance));
}

glm::vec2 BezierPath::GetPointAtDistance(float distance, size_t& hint) const {
    if (vertices_.empty()) return {0, 0};
    if (vertices_.size() == 1) return vertices_[0];
    // The search starts at the segment in hint and the one found is stored back, so nearby
    // distances take few steps. A poor hint costs time but does not change the point.
    Sample s = LocateFrom(distance, hint);
    hint = s.index;
    return PointAt(s);
}

// Samples base + spacing * j for j from first up to, but not including, end: base 10, spacing 2,
// first 0 and end 3 read x at 10, 12 and 14. On a path with segments, hint receives the segment of
// the first sample, not the last, which suits a next call that starts close by.
float BezierPath::SumOfXAt(float base, float spacing, int first, int end, size_t& hint) const {
    float sum = 0;
    if (vertices_.size() < 2) {
        const float x = vertices_.empty() ? 0.0f : vertices_[0].x;
        for (int j = first; j < end; ++j) sum += x;
        return sum;
    }
    // LocateFrom and PointAt's x for each distance, written out over plain arrays: the track
    // build calls this for every road point, twenty distances at a time.
    const size_t lastSegment = vertices_.size() - 2;
    const float* cumulative = cumulative_.data();
    const glm::vec2* vertex = vertices_.data();
    const float length = length_;
    size_t segment = std::min(hint, lastSegment);
    // With spacing not negative, testing the first and last distances covers those between.
    // Negative spacing or a NaN fails the test and goes to the general loop.
    if (first < end && spacing >= 0 && base + spacing * float(first) > 0 && base + spacing * float(end - 1) < length) {
        // Every distance inside the path, none below the one before (each is rounded from a
        // larger exact value): after the first, the walk only goes forward, and the segment found
        // is never of zero length. The same segments, fractions and additions.
        const float d0 = base + spacing * float(first);
        while (cumulative[segment] > d0) --segment;
        for (int j = first; j < end; ++j) {
            const float distance = base + spacing * float(j);
            while (cumulative[segment + 1] <= distance) ++segment;
            if (j == first) hint = segment;
            const float start = cumulative[segment];
            const float t = (distance - start) / (cumulative[segment + 1] - start);
            const float a = vertex[segment].x, b = vertex[segment + 1].x;
            sum += a + (b - a) * t;
        }
        return sum;
    }
    // Takes the ranges that reach past an end of the path or run backwards, so each sample is held
    // to the ends or walks either way from the segment before it.
    for (int j = first; j < end; ++j) {
        const float distance = base + spacing * float(j);
        float t;
        if (!(distance > 0)) {   // also NaN
            segment = 0;
            t = 0;
        } else if (distance >= length) {
            segment = lastSegment;
            t = 1;
        } else {
            // No bounds to test: cumulative[0] is 0 and below distance, and the last entry is
            // the length, above it.
            while (cumulative[segment] > distance) --segment;
            while (cumulative[segment + 1] <= distance) ++segment;
            const float span = cumulative[segment + 1] - cumulative[segment];
            t = span > 0 ? (distance - cumulative[segment]) / span : 0;
        }
        if (j == first) hint = segment;
        const float a = vertex[segment].x, b = vertex[segment + 1].x;
        sum += a + (b - a) * t;
    }
    return sum;
}

glm::vec2 BezierPath::GetDirectionAtDistance(float distance) const {
    if (tangents_.empty()) return {0, 1};
    if (tangents_.size() == 1) return tangents_[0];
    return DirectionAt(Locate(distance));
}

void BezierPath::GetPointAndNormalAtDistance(float distance, glm::vec2& point, glm::vec2& normal) const {
    if (vertices_.size() < 2) {
        point = GetPointAtDistance(distance);
        normal = GetNormalAtDistance(distance);
        return;
    }
    // One lookup serves both results, so the point and the normal come from the same place on the
    // path.
    Sample s = Locate(distance);
    point = PointAt(s);
    normal = RightNormal(DirectionAt(s));
}

glm::vec2 BezierPath::GetNormalAtDistance(float distance) const {
    return RightNormal(GetDirectionAtDistance(distance));
}

float BezierPath::GetClosestDistanceAlongPath(glm::vec2 p) const {
    if (vertices_.size() < 2) return 0;
    float best = -1, bestAt = 0;
    for (size_t i = 0; i + 1 < vertices_.size(); ++i) {
        glm::vec2 a = vertices_[i], ab = vertices_[i + 1] - a;
        float len2 = ab.x * ab.x + ab.y * ab.y;
        // Projects p onto the segment and holds the result between its ends. For a segment from
        // (0, 0) to (4, 0) and p at (1, 3), t is 4 / 16 = 0.25, the nearest point is (1, 0) and
        // the squared distance is 9.
        float t = len2 > 0 ? engine::Mathf::Clamp01(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2) : 0;
        glm::vec2 q{a.x + ab.x * t, a.y + ab.y * t};
        float d2 = (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y);
        // A negative best means no segment has been measured yet. The strict comparison keeps the
        // earliest place when two are equally near.
        if (best < 0 || d2 < best) {
            best = d2;
            bestAt = cumulative_[i] + (cumulative_[i + 1] - cumulative_[i]) * t;
        }
    }
    return bestAt;
}

} // namespace Korvella::Core
