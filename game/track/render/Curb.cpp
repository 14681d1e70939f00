/*
 * Lays a striped line along one edge of a run of road points. Build attaches the line and a shared
 * base material to the template. Init then collects the edge points, measures the line and gives
 * it a private copy of the material with the run's colours and stripe count.
 */
#include "game/track/render/Curb.h"

#include <algorithm>
#include <cmath>

namespace Korvella::Core {

void Curb::Build(engine::GameObject& root) {
    static const auto stripes = [] {
        auto m = std::make_shared<engine::Material>("Lines/Stripes");
        m->name = "Curb";
        return m;
    }();
    auto& line = root.AddComponent<engine::LineRenderer>();
    line.startWidth = line.endWidth = 0.3f;
    line.sortingLayerName = "RoadDetails";
    line.sortingOrder = 1;
    auto& curb = root.AddComponent<Curb>();
    curb.material = stripes;
    curb.lineRenderer = &line;
    curb.tiling = 1.5f;   // stripe pairs a unit of length
}

void Curb::Init(const std::vector<CurveRoadPoint>& roadPoints, int from, int to, bool left) {
    auto* line = lineRenderer.lock();
    if (!line) return;
    // The range is cut to the list; an empty one still goes through and leaves a line with no
    // points and length 0.
    from = std::max(from, 0);
    to = std::min(to, int(roadPoints.size()));
    std::vector<glm::vec3> positions;
    positions.reserve(size_t(std::max(to - from, 0)));
    float length = 0;
    for (int j = from; j < to; ++j) {
        glm::vec3 p = left ? roadPoints[size_t(j)].trackPointLeft : roadPoints[size_t(j)].trackPointRight;
        if (!positions.empty()) {
            // Length is measured in x and y only: a step from (0, 0) to (3, 4) adds 5.
            float dx = p.x - positions.back().x, dy = p.y - positions.back().y;
            length += std::sqrt(dx * dx + dy * dy);
        }
        positions.push_back(p);
    }
    line->SetPositions(std::move(positions));

    auto copy = std::make_shared<engine::Material>(material ? *material : engine::Material("Lines/Stripes"));
    static const TrackThemeData defaults;   // for a run whose first point has no theme
    // The index is tested first because from may lie past the end of the list.
    const bool themed = from < int(roadPoints.size()) && roadPoints[size_t(from)].theme;
    const TrackThemeData& colours = themed ? *roadPoints[size_t(from)].theme : defaults;
    copy->SetColor("_Color1", colours.curbTwo);
    copy->SetColor("_Color2", colours.curbOne);
    // A run 10 units long at 1.5 pairs a unit gets a tiling of 15, so stripes keep their size on
    // runs of different length.
    copy->SetFloat("_Tiling", length * tiling);
    line->sharedMaterial = std::move(copy);
}

} // namespace Korvella::Core
