/*
 * Draws the text through a debug panel that exists while the component is enabled, projecting its
 * world position to the screen at each draw.
 */
#include "game/race/editor/WorldText.h"

#include "engine/app/DebugGui.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"

namespace Korvella::Core {

void WorldText::OnEnable() {
    if (!engine::DebugGui::current()) return;
    panel_ = engine::DebugGui::AddPanel([this] {
        auto* cam = engine::Camera::main();
        if (!cam || text.empty()) return;
        glm::vec3 p = cam->WorldToScreenPoint(transform().position());
        // An estimate of 0.6 of the font size per byte: ten letters at size 16 give 96, so centred
        // text starts 48 left of the point.
        float width = fontSize * 0.6f * float(text.size());
        // Screen points count up from the bottom; the panels' from the top.
        engine::DebugGui::Label(text, {p.x - width * alignment, float(engine::Screen::height) - p.y - fontSize / 2},
                                {width + fontSize, fontSize * 1.5f}, fontSize, engine::Color::White());
    });
}

void WorldText::OnDisable() { panel_.Reset(); }

} // namespace Korvella::Core
