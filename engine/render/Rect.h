/*
 * Stores a corner and a size and derives edges, centre, hit tests and intersections from them.
 */
#pragma once
#include "engine/core/Math.h"

namespace engine {

// An axis-aligned rectangle: x, y is the lower-left corner (y up).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    // The corners must come in order; swapped ones give a negative size.
    static Rect MinMax(glm::vec2 min, glm::vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 position() const { return {x, y}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // The lower edges are inside and the upper ones outside, so of two rectangles side by side
    // only one contains a point on their shared edge.
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool Overlaps(const Rect& o) const { return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax(); }
    Rect Intersect(const Rect& o) const {
        // Raising `hi` to at least `lo` makes disjoint rectangles give size 0, not a negative one:
        // x from 0 to 2 and 5 to 8 gives 5 to 5.
        glm::vec2 lo = glm::max(min(), o.min()), hi = glm::min(max(), o.max());
        return MinMax(lo, glm::max(lo, hi));
    }
    bool operator==(const Rect&) const = default;
};

} // namespace engine
