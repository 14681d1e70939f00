/*
 * Draws a decal as a smooth line through three points. Template prepares an object with a line and
 * a shared material; Init then places it at the middle point, stores the spline relative to that
 * point, colours the line and has Draw sample the curve. The line reference must be set before
 * Init, or no line is drawn.
 */
#include "game/track/render/TrackSpriteShapeRenderer.h"

#include <cmath>
#include <vector>

namespace Korvella::Core {
namespace {

// The unit vector from `from` towards `to`; zero when they are closer than 0.00001.
glm::vec2 Towards(glm::vec2 from, glm::vec2 to) {
    glm::vec2 d = to - from;
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    return length < 0.00001f ? glm::vec2(0) : d / length;
}

// The weights add up to 1, and t = 0 and t = 1 give p0 and p3 exactly, so the two pieces meet.
glm::vec2 Bezier(glm::vec2 p0, glm::vec2 c1, glm::vec2 c2, glm::vec2 p3, float t) {
    float u = 1 - t;
    return p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p3 * (t * t * t);
}

} // namespace

engine::Template TrackSpriteShapeRenderer::Template(float width, std::string shader) {
    auto material = std::make_shared<engine::Material>(shader);   // shared by the template's copies
    material->SetFloat("_Tiling", 4);
    return [width, material](engine::GameObject& root) {
        auto& line = root.AddComponent<engine::LineRenderer>();
        line.useWorldSpace = true;   // decals never move: their points are placed once
        line.startWidth = line.endWidth = width;
        line.sortingLayerName = "RoadDetails";
        line.sortingOrder = 2;
        line.sharedMaterial = material;
        root.AddComponent<TrackSpriteShapeRenderer>().shapeRenderer = &line;
    };
}

void TrackSpriteShapeRenderer::Init(const SpriteShapeData& data) {
    transform().SetPosition({data.point1.x, data.point1.y, 0});
    spline[0] = {data.point0 - data.point1, ShapeTangentMode::Linear, {0, 0}, {0, 0}};
    // The tangents have length 1 and point away from the far end: for points at y 0, 2 and 4 the
    // left one is (0, -1) and the right one (0, 1).
    spline[1] = {{0, 0}, ShapeTangentMode::Continuous, Towards(data.point2, data.point1), Towards(data.point0, data.point1)};
    spline[2] = {data.point2 - data.point1, ShapeTangentMode::Linear, {0, 0}, {0, 0}};
    if (auto* line = shapeRenderer.lock()) {
        line->startColor = line->endColor = data.color;
        if (line->sharedMaterial && line->sharedMaterial->shader == "Lines/Stripes") {
            // Colouring the shared material would recolour the other decals using it, so this one
            // gets a copy.
            auto own = std::make_shared<engine::Material>(*line->sharedMaterial);
            own->SetColor("_Color1", data.color);
            own->SetColor("_Color2", {data.color.r, data.color.g, data.color.b, 0});
            line->sharedMaterial = std::move(own);
        }
    }
    Draw();
}

// Two cubic pieces: linear ends, and a middle point whose tangents carry the curve through;
// the line's points are the spline's, placed at the decal's position.
void TrackSpriteShapeRenderer::Draw() {
    auto* line = shapeRenderer.lock();
    if (!line) return;
    const SplinePoint &a = spline[0], &m = spline[1], &b = spline[2];
    const glm::vec3 origin = transform().position();
    std::vector<glm::vec3> points;
    // At least one step, as n divides below.
    int n = std::max(samplesPerSegment, 1);
    for (int i = 0; i <= n; ++i) {
        glm::vec2 p = Bezier(a.position, a.position, m.position + m.leftTangent, m.position, float(i) / float(n));
        points.push_back(origin + glm::vec3(p.x, p.y, 0));
    }
    // Starts at 1 because the first piece already placed the middle point; 8 samples give 9 + 8 =
    // 17 points.
    for (int i = 1; i <= n; ++i) {
        glm::vec2 p = Bezier(m.position, m.position + m.rightTangent, b.position, b.position, float(i) / float(n));
        points.push_back(origin + glm::vec3(p.x, p.y, 0));
    }
    line->SetPositions(std::move(points));
}

} // namespace Korvella::Core
