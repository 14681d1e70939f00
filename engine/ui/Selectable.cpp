/*
 * Keeps the press state from pointer events and derives the graphic's tint and sprite from it in
 * Refresh, which has to run after each change of state. A disabled look wins over a pressed one.
 */
#include "engine/ui/Selectable.h"

namespace engine {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = inside_ = true;
    Refresh();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    Refresh();
}

void Selectable::Refresh() {
    if (!targetGraphic || targetGraphic->IsDestroyed()) return;
    bool down = isPressed() && IsInteractable();
    targetGraphic->tint = !interactable_ ? disabledColor : down ? pressedColor : normalColor;
    if (auto* image = dynamic_cast<Image*>(targetGraphic); image && pressedSprite) {
        // The swapped_ flag keeps a repeated Refresh from saving the pressed sprite as the normal
        // one.
        if (down && !swapped_) { normalSprite_ = image->sprite; image->sprite = pressedSprite; swapped_ = true; }
        else if (!down && swapped_) { image->sprite = normalSprite_; swapped_ = false; }
    }
}

} // namespace engine
