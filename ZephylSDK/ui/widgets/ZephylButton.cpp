/*
 * Hooks the engine button's click on waking and passes each press on as an SDK event.
 */
#include "ZephylSDK/ui/widgets/ZephylButton.h"

#include "ZephylSDK/core/ZephylEvent.h"
#include "ZephylSDK/core/ZephylEvents.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace QuillfenZephylSDK {

void ZephylButton::Awake() {
    _uiButton = GetComponent<engine::Button>();
    if (_uiButton) _click = _uiButton->onClick.Add([this] { OnButtonPressed(); });
}

void ZephylButton::OnButtonPressed() {
    // Sent before the listeners run, so the press is reported before one of them can hide or
    // change the object.
    ZephylEvents::SendEvent(ZephylEvent::PressButtonEvent(&gameObject()));
    _onButtonPressed.Invoke();
}

} // namespace QuillfenZephylSDK
