#pragma once
// One chunk of the level maker's road: the road between its edges and the two side strips,
// and colliders for the world edges and the road.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <vector>

namespace Korvella::Core {

class LevelMaker;

class ChunkRenderer : public engine::Behaviour {
public:
    engine::Ref<engine::MeshFilter> meshFilter;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::PolygonCollider2D> worldEdgeLeftPoly, worldEdgeRightPoly, roadPoly;
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;
    std::vector<engine::Color> colors;

    // Points from .. to - 1 of the maker's road.
    void Render(const LevelMaker& maker, int from, int to);

    static void Build(engine::GameObject& root);

private:
    void AddQuad(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, engine::Color colour);
};

} // namespace Korvella::Core
