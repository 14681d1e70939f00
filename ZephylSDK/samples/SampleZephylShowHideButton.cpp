/*
 * Clears the click event of the button on its own object at creation, then makes a click flip the
 * target's own active flag; without a target nothing happens.
 */
#include "ZephylSDK/samples/SampleZephylShowHideButton.h"

#include "ZephylSDK/ui/widgets/ZephylButton.h"
#include "engine/core/GameObject.h"

namespace QuillfenZephylSDK {

void SampleZephylShowHideButton::Awake() {
    _button = GetComponent<ZephylButton>();
    if (auto* button = _button.lock()) {
        button->onClick().Clear();
        _click = button->onClick().Add([this] { ToggleShowHide(); });
    }
}

void SampleZephylShowHideButton::ToggleShowHide() {
    if (auto* target = Target.lock()) target->SetActive(!target->activeSelf());
}

} // namespace QuillfenZephylSDK
