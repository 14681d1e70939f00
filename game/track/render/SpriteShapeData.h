#pragma once
#include "engine/core/Math.h"

#include <string>

namespace Korvella::Core {

// A skid-mark decal: three points of its spline, its colour and the decal template.
struct SpriteShapeData {
    engine::Color color = engine::Color::White();
    glm::vec2 point0{0}, point1{0}, point2{0};
    std::string spriteShape;   // template name (a TrackSpriteShapeRenderer)
};

} // namespace Korvella::Core
