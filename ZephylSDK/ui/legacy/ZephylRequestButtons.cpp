/*
 * Keeps one busy flag and applies it to both orientations together, so OnEnable can bring buttons
 * and spinners back to the same state from it.
 */
#include "ZephylSDK/ui/legacy/ZephylRequestButtons.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace QuillfenZephylSDK {

void ZephylRequestButtons::SetOngoingRequestUIEnabled(bool enabled) {
    _ongoingRequestUIEnabled = enabled;
    for (auto* button : {_landscapeButton.lock(), _portraitButton.lock()})
        if (button) button->SetInteractable(!enabled);
    for (auto* spinner : {_landscapeSpinner.lock(), _portraitSpinner.lock()})
        if (spinner) spinner->SetActive(enabled);
}

} // namespace QuillfenZephylSDK
