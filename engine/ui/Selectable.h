#pragma once
// The base of the pressable widgets: `interactable`, and the look of the target graphic
// while pressed or disabled (a tint, and for images optionally another sprite).
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerEnterHandler, public IPointerExitHandler {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; Refresh(); }

    Graphic* targetGraphic = nullptr;   // defaults to a graphic on the same object
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::shared_ptr<Sprite> pressedSprite;   // shown by an Image target while pressed

    bool isPressed() const { return pressed_ && inside_; }
    // Whether it is interactable, enabled, active and not under a disabled canvas.
    bool IsInteractable() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData&) override { inside_ = true; Refresh(); }
    void OnPointerExit(PointerEventData&) override { inside_ = false; Refresh(); }

protected:
    void Awake() override;
    void OnEnable() override { Refresh(); }
    void OnDisable() override { pressed_ = false; Refresh(); }
    void Refresh();

private:
    bool interactable_ = true;
    bool pressed_ = false, inside_ = false;
    std::shared_ptr<Sprite> normalSprite_;
    bool swapped_ = false;
};

} // namespace engine
