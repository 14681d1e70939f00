/*
 * Finds the label once in Awake and writes the translation of textKey in OnEnable; a language
 * change while enabled shows only after the next enable.
 */
#include "ZephylSDK/ui/text/AutoTranslator.h"

#include "ZephylSDK/ui/text/TextBible.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Label.h"

namespace L10n {

void AutoTranslator::Awake() {
    _textField = GetComponent<engine::Label>();
    if (!_textField) engine::Log::Warning(gameObject().name + " is missing the text component.");
}

void AutoTranslator::OnEnable() {
    if (_textField) _textField->text = TextBible::GetTranslation(textKey);
}

} // namespace L10n
