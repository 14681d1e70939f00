/*
 * Counts running requests and sets the button and spinner from the count after each start and end.
 */
#include "ZephylSDK/ui/widgets/ZephylRequestButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace QuillfenZephylSDK {

void ZephylRequestButton::StartRequest() {
    ++_ongoingRequestCount;
    if (_ongoingRequestCount >= 1) SetOngoingRequestUIEnabled(true);
}

void ZephylRequestButton::EndRequest() {
    --_ongoingRequestCount;
    // With two requests running, the first end leaves 1 and changes nothing; the second reaches 0
    // and frees the button.
    if (_ongoingRequestCount <= 0) SetOngoingRequestUIEnabled(false);
}

void ZephylRequestButton::SetOngoingRequestUIEnabled(bool enabled) {
    if (auto* button = _button.lock()) button->SetInteractable(!enabled);
    if (auto* spinner = _spinner.lock()) spinner->SetActive(enabled);
}

} // namespace QuillfenZephylSDK
