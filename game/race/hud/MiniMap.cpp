/*
 * Turns the track into a line and fits an orthographic camera around it. Start takes the map layer
 * out of the other cameras' masks. DrawMiniMap sets one position per road point and then calls
 * Frame, which needs those positions for its bounds.
 */
#include "game/race/hud/MiniMap.h"

#include "game/core/GameVars.h"

#include <algorithm>

namespace Korvella::Core {

void MiniMap::Start() {
    if (auto* line = lineRenderer.lock()) line->SetEnabled(true);
    for (engine::Camera* camera : engine::Camera::allCameras())
        if (camera != mapCamera.lock()) camera->cullingMask &= ~(1u << kLayer);
}

void MiniMap::DrawMiniMap(const std::vector<CurveRoadPoint>& roadPoints) {
    auto* line = lineRenderer.lock();
    if (!line) return;
    line->startWidth = line->endWidth = lineWidth;
    line->SetPositionCount(int(roadPoints.size()));
    for (size_t i = 0; i < roadPoints.size(); ++i)
        line->SetPosition(int(i), (roadPoints[i].trackPointLeft + roadPoints[i].trackPointRight) * 0.5f);
    Frame(*line);
}

// The camera looks at the middle of the line and shows all of it, with a small margin.
void MiniMap::Frame(const engine::LineRenderer& line) {
    auto* camera = mapCamera.lock();
    if (!camera || line.positionCount() == 0) return;
    glm::vec2 lo = line.positions.front(), hi = lo;
    for (const glm::vec3& p : line.positions) {
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    const glm::vec2 middle = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f + glm::vec2(lineWidth);
    // The floor keeps the division below from running into an aspect of zero.
    const float aspect = std::max(camera->aspect(), 0.01f);
    camera->orthographic = true;
    // The size is half the visible height, so the half width is divided by the aspect: halves of
    // 30 by 10 at aspect 1.5 need max(10, 20) * 1.05 = 21.
    camera->orthographicSize = std::max(half.y, half.x / aspect) * 1.05f;
    camera->transform().localPosition = {middle.x, middle.y, -10};
    camera->SetEnabled(!GameVars::inMenu);   // not over the main menu's pages
}

} // namespace Korvella::Core
