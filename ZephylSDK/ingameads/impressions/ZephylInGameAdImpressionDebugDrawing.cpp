/*
 * Registers an overlay callback that, while the debug switch is on, walks the trackers, projects
 * the eight world corners of each recorded box through its camera and draws the flagged faces in
 * screen space. In the flags, bit s stands for the outward side of face s and bit 6 + s for the
 * inward one. The measurements belong to the trackers; only the render system already served is
 * remembered here.
 */
#include "ZephylSDK/ingameads/impressions/ZephylInGameAdImpressionDebugDrawing.h"

#include "ZephylSDK/ingameads/impressions/ZephylInGameAdImpressionTracker.h"
#include "ZephylSDK/ingameads/surfaces/MeshUtils.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace QuillfenZephylSDK {

namespace {

using Tracker = ZephylInGameAdImpressionTracker;

// A side flagged inward on an axis the box has no thickness on is the same face as the
// outward side it lies on; drawing it once is enough.
int StripEqualInwardSides(int flags, const std::array<glm::vec3, 8>& world) {
    for (int i = 0; i < 6; ++i) {
        const auto& face = MeshUtils::CubeFaces[size_t(i)];
        const int o = MeshUtils::GetOppositeCubeNormalIndex(i);
        const auto& opposite = MeshUtils::CubeFaces[size_t(o)];
        if (glm::length(world[size_t(face[0])] - world[size_t(opposite[0])]) > 1e-5f) continue;
        if ((flags & (1 << (6 + o))) || (flags & (1 << i))) flags &= ~(1 << (6 + o));
    }
    return flags;
}

// The corners must run round the outline, because the two triangles share the diagonal from corner
// 0 to corner 2. The white texture leaves the vertex colour unchanged.
void Quad(engine::Painter& painter, const std::array<glm::vec2, 4>& p, engine::Color colour) {
    const engine::Color32 c = engine::Color32::From(colour);
    engine::ScreenVertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {p[size_t(i)], c, {0, 0}};
    const int indices[6] = {0, 1, 2, 2, 3, 0};
    painter.Draw(engine::Texture::White().get(), v, 4, indices, 6);
}

void Line(engine::Painter& painter, glm::vec2 a, glm::vec2 b, engine::Color colour) {
    glm::vec2 d = b - a;
    const float len = glm::length(d);
    if (len < 1e-3f) return;
    // The direction turned by 90 degrees and scaled to length 1: from (0,0) to (10,0) it is (0,1),
    // so the quad spans y = -1 to 1. The length check above keeps this from dividing by zero.
    const glm::vec2 n = glm::vec2(-d.y, d.x) / len;   // one pixel each side
    Quad(painter, {a + n, b + n, b - n, a - n}, colour);
}

void Draw(engine::Painter& painter) {
    if (!Tracker::GlobalDebugVisualizeImpressions || !engine::Runtime::exists()) return;
    for (auto* tracker : engine::Runtime::current().FindObjectsOfType<Tracker>()) {
        for (const auto& data : tracker->GetDebugImpressionData()) {
            auto* camera = data.Camera.lock();
            if (!camera || data.ImpressionSideFlags == 0) continue;
            std::array<glm::vec2, 8> screen;
            for (size_t i = 0; i < 8; ++i) screen[i] = glm::vec2(camera->WorldToScreenPoint(data.WorldCorners[i]));
            const int wire = StripEqualInwardSides(data.ApproximateCubeSideFlags, data.WorldCorners);
            const int solid = StripEqualInwardSides(data.ImpressionSideFlags, data.WorldCorners);
            for (int s = 0; s < 6; ++s) {
                const auto& f = MeshUtils::CubeFaces[size_t(s)];
                // Either bit of a face selects the same four edges, so a face flagged both ways is
                // outlined once.
                if (wire & ((1 << s) | (1 << (6 + s))))
                    for (int e = 0; e < 4; ++e)
                        Line(painter, screen[size_t(f[size_t(e)])], screen[size_t(f[size_t((e + 1) % 4)])], Tracker::DebugWireframeSidesColor);
                if (solid & ((1 << s) | (1 << (6 + s))))
                    Quad(painter, {screen[size_t(f[0])], screen[size_t(f[1])], screen[size_t(f[2])], screen[size_t(f[3])]},
                         Tracker::DebugSolidSidesColor);
            }
        }
    }
}

} // namespace

void ZephylInGameAdImpressionDebugDrawing::Ensure() {
    static engine::RenderSystem* installedOn = nullptr;
    auto& render = engine::RenderSystem::Ensure();
    // Compares the render system itself, not a plain flag, so a different one gets the overlay
    // too.
    if (installedOn == &render) return;
    installedOn = &render;
    render.AddOverlay(Draw);
}

} // namespace QuillfenZephylSDK
