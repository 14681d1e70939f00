#pragma once
// Turns a polyline into a band of quads (shared by the line and trail renderers).
#include "engine/render/Geometry.h"

#include <functional>
#include <vector>

namespace engine::detail {

// `widthAt` and `colorAt` take the distance along the line as a fraction (0..1) and the index.
void BuildStrip(const std::vector<glm::vec3>& points, bool loop, const std::function<float(float, size_t)>& widthAt,
                const std::function<Color(float, size_t)>& colorAt, Geometry& out);

} // namespace engine::detail
