/*
 * Scrolls by shifting the content's anchoredPosition while the viewport stays still. The
 * normalised position is not stored but measured from the two world rectangles each time. Dragging
 * moves the content freely, then Clamp pulls it back within its edges, and listeners hear of it
 * when the measured position has changed.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* ScrollRect::View() { return viewport ? viewport : GetComponent<RectTransform>(); }

glm::vec2 ScrollRect::normalizedPosition() {
    RectTransform* view = View();
    if (!content || !view) return {0, 0};
    Rect c = content->worldRect(), v = view->worldRect();
    glm::vec2 n{0, 0};
    for (int a = 0; a < 2; ++a) {
        float room = c.size()[a] - v.size()[a];
        // Content 300 wide starting at -50 in a view 100 wide starting at 0 has room 200, so n is
        // 50 / 200 = 0.25.
        n[a] = room > 0 ? (v.min()[a] - c.min()[a]) / room : 0;
    }
    return n;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 want) {
    glm::vec2 before = normalizedPosition();
    Move(want);
    if (normalizedPosition() != before) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::Move(glm::vec2 want) {
    RectTransform* view = View();
    if (!content || !view) return;
    Rect c = content->worldRect(), v = view->worldRect();
    glm::vec3 scale = content->transform().lossyScale();
    for (int a = 0; a < 2; ++a) {
        float room = c.size()[a] - v.size()[a];
        if (room <= 0) continue;
        float targetMin = v.min()[a] - Mathf::Clamp01(want[a]) * room;
        float k = scale[a] != 0 ? scale[a] : 1;
        // The shift is measured in world units, so it is divided by the content's scale.
        content->anchoredPosition[a] += (targetMin - c.min()[a]) / k;
    }
}

void ScrollRect::Clamp() { Move(glm::clamp(normalizedPosition(), glm::vec2(0), glm::vec2(1))); }

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!content) return;
    glm::vec3 scale = content->transform().lossyScale();
    glm::vec2 before = normalizedPosition();
    if (horizontal && scale.x != 0) content->anchoredPosition.x += e.delta.x / scale.x;
    if (vertical && scale.y != 0) content->anchoredPosition.y += e.delta.y / scale.y;
    Clamp();
    if (normalizedPosition() != before) onValueChanged.Invoke(normalizedPosition());
}

} // namespace engine
