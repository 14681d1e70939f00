/*
 * Puts the terms text on its label and reports opening and closing under the same id.
 */
#include "ZephylSDK/ui/popups/ZephylTermsAndConditionsPopupContent.h"

#include "ZephylSDK/core/ZephylArgumentError.h"
#include "engine/ui/Label.h"

namespace QuillfenZephylSDK {

void ZephylTermsAndConditionsPopupContent::Configure(const std::shared_ptr<ZephylTermsAndConditionsPopupContentData>& data) {
    if (!data) throw ZephylArgumentNullError("data");
    ZephylPopupContentBase::Configure(data);
    // Kept because the close event is built without a record. Release is not overridden here, so
    // the id lasts until the next Configure replaces it.
    _id = data->Id;
    if (auto* text = _termsAndConditionsText.lock()) text->text = TextOrEmpty(data->TermsAndConditions);
}

std::optional<ZephylEvent> ZephylTermsAndConditionsPopupContent::CreateConfigureEvent(
    const std::shared_ptr<ZephylTermsAndConditionsPopupContentData>& data) {
    // The null check matters when SendConfigureEvent is called directly, past the check in
    // Configure.
    return OpenPopupContentEventFor("ZephylTermsAndConditionsPopup", data ? data->Id : std::nullopt);
}

std::optional<ZephylEvent> ZephylTermsAndConditionsPopupContent::CreateReleaseEvent() {
    return ClosePopupContentEventFor("ZephylTermsAndConditionsPopup", _id);
}

} // namespace QuillfenZephylSDK
