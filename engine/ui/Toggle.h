/*
 * Flips a stored state on an interactable click or submit, and passes each change through Set,
 * which updates the check mark before it tells listeners.
 */
#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// An on/off switch; `graphic` (the check mark) shows while it is on.
class Toggle final : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Graphic* graphic = nullptr;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    void OnPointerClick(PointerEventData&) override { if (IsInteractable()) SetIsOn(!isOn_); }
    void OnSubmit() override { if (IsInteractable()) SetIsOn(!isOn_); }

private:
    void Set(bool value, bool notify) {
        bool changed = value != isOn_;
        isOn_ = value;
        // Done even when the value is unchanged: the state starts as true, so a first
        // SetIsOn(true) still enables the graphic, without a notification.
        if (graphic) graphic->SetEnabled(isOn_);
        if (changed && notify) onValueChanged.Invoke(isOn_);
    }
    bool isOn_ = true;
};

} // namespace engine
