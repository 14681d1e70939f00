/*
 * Puts a message into the label of a popup that is switched on and off as a whole; a missing
 * message leaves the label empty.
 */
#include "ZephylSDK/samples/CustomSampleErrorPopup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"

namespace QuillfenZephylSDK {

void CustomSampleErrorPopup::Show(const ZephylText& message) {
    gameObject().SetActive(true);
    if (auto* label = _errorText.lock()) label->text = TextOrEmpty(message);
}

void CustomSampleErrorPopup::Hide() { gameObject().SetActive(false); }

} // namespace QuillfenZephylSDK
