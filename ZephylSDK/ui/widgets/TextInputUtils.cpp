/*
 * Replaces an input field's text and rewinds the view of it, checking both arguments before
 * touching the field.
 */
#include "ZephylSDK/ui/widgets/TextInputUtils.h"

#include "ZephylSDK/core/ZephylArgumentError.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace QuillfenZephylSDK {

void TextInputUtils::SetTextAndResetField(engine::InputField* inputField, const ZephylText& text) {
    if (!inputField) throw ZephylArgumentNullError("inputField");
    if (!text) throw ZephylArgumentNullError("text");
    inputField->SetText(*text);
    auto& field = inputField->gameObject();
    // The text is set first, so the field comes back with it in place. An object that was inactive
    // ends up active.
    field.SetActive(false);
    field.SetActive(true);
    if (auto* label = inputField->textComponent) {
        if (auto* area = label->GetComponent<engine::RectTransform>()) {
            // Changes only x, so the label keeps its vertical offset.
            area->anchoredPosition.x = 0;
            area->Apply();
        }
    }
}

} // namespace QuillfenZephylSDK
