/*
 * Turns the safe area from pixels into anchor fractions of the screen: on 1000x2000, an area at
 * (0, 100) sized 1000x1800 gives anchors (0, 0.05) and (1, 0.95).
 */
#include "engine/ui/layout/SafeArea.h"

#include "engine/core/Input.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void SafeArea::ApplySafeArea() {
    auto* r = GetComponent<RectTransform>();
    if (!r || Screen::width <= 0 || Screen::height <= 0) return;
    glm::vec2 screen{float(Screen::width), float(Screen::height)};
    r->anchorMin = glm::vec2(Screen::safeArea.x, Screen::safeArea.y) / screen;
    r->anchorMax = glm::vec2(Screen::safeArea.x + Screen::safeArea.z, Screen::safeArea.y + Screen::safeArea.w) / screen;
    r->anchoredPosition = {0, 0};
    r->sizeDelta = {0, 0};
}

} // namespace engine
