/*
 * Maps a pointer position to a value and the value back to the anchors of the fill and the handle.
 * Both setters and the pointer events go through Set, which limits the value, updates the visuals
 * and then notifies.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::Set(float v, bool notify) {
    // The range may run backwards: with minValue 10 and maxValue 0, a pointer a quarter along
    // gives 7.5.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = Mathf::Round(v);
    bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    float n = Mathf::Clamp01(normalizedValue());
    if (fillRect) { fillRect->anchorMin.x = 0; fillRect->anchorMax.x = n; }
    if (handleRect) { handleRect->anchorMin.x = handleRect->anchorMax.x = n; }
}

void Slider::FromPointer(glm::vec2 screen) {
    auto* r = GetComponent<RectTransform>();
    if (!r) return;
    Rect local = r->rect();
    glm::vec2 p = r->ScreenToLocal(screen);
    float n = local.width > 0 ? Mathf::Clamp01((p.x - local.xMin()) / local.width) : 0;
    SetValue(minValue + (maxValue - minValue) * n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) FromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) FromPointer(e.position);
}

} // namespace engine
