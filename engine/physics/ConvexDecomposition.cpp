#include "engine/physics/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }
float Turn(glm::vec2 a, glm::vec2 b, glm::vec2 c) { return Cross(b - a, c - b); }

bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    // Inclusive of the edges: a point on an edge blocks the ear too.
    return Turn(a, b, p) >= 0 && Turn(b, c, p) >= 0 && Turn(c, a, p) >= 0;
}

bool Convex(const std::vector<int>& ring, const std::vector<glm::vec2>& pts, float eps) {
    size_t n = ring.size();
    for (size_t i = 0; i < n; ++i)
        if (Turn(pts[size_t(ring[i])], pts[size_t(ring[(i + 1) % n])], pts[size_t(ring[(i + 2) % n])]) < -eps) return false;
    return true;
}

// Joins two counter-clockwise rings along an edge they share; empty when they share none.
std::vector<int> Join(const std::vector<int>& a, const std::vector<int>& b) {
    size_t na = a.size(), nb = b.size();
    for (size_t i = 0; i < na; ++i) {
        int u = a[i], v = a[(i + 1) % na];
        for (size_t j = 0; j < nb; ++j) {
            if (b[j] != v || b[(j + 1) % nb] != u) continue;
            std::vector<int> out;
            for (size_t k = 0; k < na; ++k) out.push_back(a[(i + 1 + k) % na]);        // v .. u
            for (size_t k = 2; k < nb; ++k) out.push_back(b[(j + k) % nb]);             // after u, before v
            return out;
        }
    }
    return {};
}

bool SegmentsCross(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
    float d1 = Turn(c, d, a), d2 = Turn(c, d, b), d3 = Turn(a, b, c), d4 = Turn(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool CrossesItself(const std::vector<glm::vec2>& p) {
    size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;   // neighbours through the closing edge
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    return false;
}

} // namespace

ConvexDecomposition ConvexDecomposition::Of(const std::vector<glm::vec2>& outline, int maxCorners) {
    ConvexDecomposition result;
    maxCorners = std::max(3, maxCorners);

    // Clean up: drop repeated points and points on a straight line.
    float extent = 0;
    for (auto p : outline) extent = std::max({extent, std::fabs(p.x), std::fabs(p.y)});
    const float weld = 1e-5f * std::max(1.0f, extent);
    std::vector<glm::vec2> pts;
    for (auto p : outline)
        if (pts.empty() || glm::length(p - pts.back()) > weld) pts.push_back(p);
    while (pts.size() > 1 && glm::length(pts.front() - pts.back()) <= weld) pts.pop_back();
    const float eps = weld * weld;
    for (bool changed = true; changed && pts.size() >= 3;) {
        changed = false;
        for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            size_t n = pts.size();
            if (std::fabs(Turn(pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n])) <= eps) {
                pts.erase(pts.begin() + long(i));
                changed = true;
            }
        }
    }
    if (pts.size() < 3) return result;
    if (CrossesItself(pts)) result.clean = false;
    float area = 0;
    for (size_t i = 0; i < pts.size(); ++i) area += Cross(pts[i], pts[(i + 1) % pts.size()]);
    if (area < 0) std::reverse(pts.begin(), pts.end());

    std::vector<std::vector<int>> rings;
    std::vector<int> all(pts.size());
    for (size_t i = 0; i < all.size(); ++i) all[i] = int(i);
    if (Convex(all, pts, eps)) {
        rings.push_back(all);
    } else {
        // Ear clipping.
        std::vector<int> v = all;
        while (v.size() > 3) {
            size_t m = v.size();
            bool clipped = false;
            for (size_t i = 0; i < m && !clipped; ++i) {
                int a = v[(i + m - 1) % m], b = v[i], c = v[(i + 1) % m];
                if (Turn(pts[size_t(a)], pts[size_t(b)], pts[size_t(c)]) <= eps) continue;
                bool blocked = false;
                for (int k : v) {
                    if (k == a || k == b || k == c) continue;
                    glm::vec2 p = pts[size_t(k)];
                    if (p == pts[size_t(a)] || p == pts[size_t(b)] || p == pts[size_t(c)]) continue;
                    if (InTriangle(p, pts[size_t(a)], pts[size_t(b)], pts[size_t(c)])) { blocked = true; break; }
                }
                if (blocked) continue;
                rings.push_back({a, b, c});
                v.erase(v.begin() + long(i));
                clipped = true;
            }
            if (!clipped) {
                // No clean ear: the outline crosses itself. Cut the sharpest convex corner.
                result.clean = false;
                size_t best = 0;
                float bestTurn = -1e30f;
                for (size_t i = 0; i < m; ++i) {
                    float t = Turn(pts[size_t(v[(i + m - 1) % m])], pts[size_t(v[i])], pts[size_t(v[(i + 1) % m])]);
                    if (t > bestTurn) { bestTurn = t; best = i; }
                }
                if (bestTurn > eps) rings.push_back({v[(best + m - 1) % m], v[best], v[(best + 1) % m]});
                v.erase(v.begin() + long(best));
            }
        }
        if (Turn(pts[size_t(v[0])], pts[size_t(v[1])], pts[size_t(v[2])]) > eps) rings.push_back(v);

        // Merge neighbours while the union stays convex and small enough, each time the first
        // pair (i, j) in order that can. No pair before a merge's (i, j) could merge, and the
        // merge changes only ring i: the next search need only try (0, i) .. (i - 1, i) and
        // then every pair from ring i on, rather than start again from (0, 1).
        auto merge = [&](size_t i, size_t j) {
            if (int(rings[i].size() + rings[j].size()) - 2 > maxCorners) return false;
            auto joined = Join(rings[i], rings[j]);
            if (joined.empty() || !Convex(joined, pts, eps)) return false;
            rings[i] = std::move(joined);
            rings.erase(rings.begin() + long(j));
            return true;
        };
        size_t grown = 0;   // the ring the last merge changed
        for (bool merged = true; merged;) {
            merged = false;
            for (size_t i = 0; i < grown && !merged; ++i)
                if (merge(i, grown)) { grown = i; merged = true; }
            for (size_t i = grown; i < rings.size() && !merged; ++i)
                for (size_t j = i + 1; j < rings.size() && !merged; ++j)
                    if (merge(i, j)) { grown = i; merged = true; }
        }
    }

    for (auto& ring : rings) {
        if (int(ring.size()) > maxCorners) {
            // A convex outline with too many corners: fan it into pieces.
            for (size_t start = 1; start + 1 < ring.size(); start += size_t(maxCorners - 2)) {
                std::vector<glm::vec2> piece{pts[size_t(ring[0])]};
                for (size_t k = start; k < ring.size() && piece.size() < size_t(maxCorners); ++k) piece.push_back(pts[size_t(ring[k])]);
                result.pieces.push_back(std::move(piece));
            }
            continue;
        }
        std::vector<glm::vec2> piece;
        for (int k : ring) piece.push_back(pts[size_t(k)]);
        result.pieces.push_back(std::move(piece));
    }
    return result;
}

} // namespace engine
