#pragma once
// A skid-mark decal: a three-point spline through the marks' points, drawn as a band.
#include "game/track/render/SpriteShapeData.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/LineRenderer.h"

#include <array>
#include <string>

namespace Korvella::Core {

enum class ShapeTangentMode { Linear, Continuous };

// The decal's spline, relative to the decal's position.
struct SplinePoint {
    glm::vec2 position{0};
    ShapeTangentMode tangentMode = ShapeTangentMode::Linear;
    glm::vec2 leftTangent{0}, rightTangent{0};
};

class TrackSpriteShapeRenderer : public engine::Behaviour {
public:
    std::array<SplinePoint, 3> spline;
    engine::Ref<engine::LineRenderer> shapeRenderer;
    int samplesPerSegment = 8;

    void Init(const SpriteShapeData& data);

    // A decal template: a band of this width drawn with the given shader ("Lines/Stripes"
    // for dashed marks, "Sprites/Default" for solid ones).
    static engine::Template Template(float width, std::string shader);

private:
    void Draw();
};

} // namespace Korvella::Core
