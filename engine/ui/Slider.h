#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

// A value between `minValue` and `maxValue`, set by pressing or dragging along the slider
// (left to right). `fillRect` stretches to the value; `handleRect` sits at it.
class Slider final : public Selectable, public IDragHandler {
public:
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const { return maxValue != minValue ? (value_ - minValue) / (maxValue - minValue) : 0; }

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

private:
    void Set(float v, bool notify);
    void FromPointer(glm::vec2 screen);
    void UpdateVisuals();
    float value_ = 0;
};

} // namespace engine
