#pragma once
// A scroll view: dragging moves `content` inside `viewport` (its own rectangle when none),
// kept within the content's edges. The normalised position is 0 at the left/bottom end of
// the content and 1 at the right/top end.
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/core/GameObject.h"

namespace engine {

class RectTransform;

class ScrollRect final : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;
    bool horizontal = true, vertical = true;
    Event<glm::vec2> onValueChanged;

    glm::vec2 normalizedPosition();
    void SetNormalizedPosition(glm::vec2 p);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition({v, normalizedPosition().y}); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({normalizedPosition().x, v}); }
    bool dragging() const { return dragging_; }

    void OnBeginDrag(PointerEventData&) override { dragging_ = true; }
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData&) override { dragging_ = false; }

private:
    RectTransform* View();
    void Clamp();
    void Move(glm::vec2 normalized);
    bool dragging_ = false;
};

} // namespace engine
