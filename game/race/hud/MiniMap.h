#pragma once
// The mini-map: the whole track as one line through the middle of its dirt band, drawn by a
// small camera of its own in a corner of the screen. The race camera does not draw the line.
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/track/CurveRoadPoint.h"

#include <vector>

namespace Korvella::Core {

class MiniMap final : public engine::Behaviour {
public:
    static constexpr int kLayer = 8;   // the object layer only the mini-map camera draws

    engine::Ref<engine::LineRenderer> lineRenderer;
    float lineWidth = 1;
    engine::Ref<engine::Camera> mapCamera;   // framed on the whole line once it is drawn

    // The line shows; the scene's other cameras leave it to the mini-map camera.
    void Start() override;

    void DrawMiniMap(const std::vector<CurveRoadPoint>& roadPoints);

private:
    void Frame(const engine::LineRenderer& line);
};

} // namespace Korvella::Core
