/*
 * Reads a pixel block from the active render target or, without one, from the display, then makes
 * it opaque, turns it upside down and encodes it as PNG. Each way of getting no pixels ends in the
 * same empty string.
 */
#include "game/core/util/ScreenCapture.h"

#include "engine/app/Display.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Png.h"
#include "engine/render/Texture.h"
#include "engine/render/backend/RenderTargets.h"

#include <cstring>
#include <vector>

namespace Korvella::Core {

std::string ScreenCapture::Png(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return {};
    std::vector<uint8_t> rgba;
    if (engine::RenderTargets::active) {
        engine::Texture block(w, h);
        engine::RenderTargets::ReadPixels({float(x), float(y), float(w), float(h)}, block, 0, 0);
        rgba.resize(size_t(w) * size_t(h) * 4);
        std::memcpy(rgba.data(), block.data(), rgba.size());
    } else if (auto* display = engine::Runtime::current().GetSystem<engine::Display>()) {
        // A failed read may leave bytes behind; clearing them lets the check below catch it, as it
        // does a missing display.
        if (!display->ReadPixels(x, y, w, h, rgba)) rgba.clear();
    }
    if (rgba.empty()) return {};
    // Opaque, as an RGB picture is; PNG rows go from the top down.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    std::vector<uint8_t> topDown(rgba.size());
    const size_t row = size_t(w) * 4;
    // The source starts at the bottom row: with h = 3, row 0 lands in row 2.
    for (int j = 0; j < h; ++j) std::memcpy(&topDown[size_t(h - 1 - j) * row], &rgba[size_t(j) * row], row);
    return engine::Png::EncodeRgba(w, h, topDown.data());
}

// Does nothing when the runtime has no display system.
void ScreenCapture::RequestDraw() {
    if (auto* display = engine::Runtime::current().GetSystem<engine::Display>()) display->RequestDraw();
}

} // namespace Korvella::Core
