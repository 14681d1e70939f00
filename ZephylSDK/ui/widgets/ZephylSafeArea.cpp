/*
 * Maps the safe area's pixel rectangle to anchors, as fractions of the screen.
 */
#include "ZephylSDK/ui/widgets/ZephylSafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/RectTransform.h"

namespace QuillfenZephylSDK {

void ZephylSafeArea::Awake() {
    _rt = GetComponent<engine::RectTransform>();
    UpdateSafeArea();
}

void ZephylSafeArea::UpdateSafeArea() {
    const glm::vec4 area = engine::Screen::safeArea;
    if (area == _safeArea || !_rt || engine::Screen::width <= 0 || engine::Screen::height <= 0) return;
    const float w = float(engine::Screen::width), h = float(engine::Screen::height);
    _rt->anchorMin = {area.x / w, area.y / h};
    // z and w are sizes: y 100 and height 1800 on a screen 2000 pixels high give anchors 0.05 and
    // 0.95.
    _rt->anchorMax = {(area.x + area.z) / w, (area.y + area.w) / h};
    // Stored only once applied, so a skipped update is tried again next frame.
    _safeArea = area;
}

} // namespace QuillfenZephylSDK
