/*
 * Edits a string from polled key input while focused. Update builds a candidate text from the
 * frame's keys and hands it to SetText, which applies the limit, refreshes the display through
 * Show and raises onValueChanged.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"

namespace engine {

void InputField::SetTextWithoutNotify(std::string value) {
    if (characterLimit > 0 && int(value.size()) > characterLimit) value.resize(size_t(characterLimit));
    text_ = std::move(value);
    Show();
}

void InputField::SetText(std::string value) {
    std::string before = text_;
    SetTextWithoutNotify(std::move(value));
    // Compared after the limit is applied, so typing into a full field raises nothing.
    if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that calls this again returns at once.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::Show() {
    if (textComponent) textComponent->text = text_;
    if (placeholder) placeholder->SetEnabled(text_.empty());
}

void InputField::Update() {
    if (!focused_) return;
    if (Input::GetMouseButtonDown(0) && EventSystem::current().selected() != &gameObject()) { DeactivateInputField(); return; }
    std::string typed = text_;
    if (Input::textInputSeen()) {
        // A keyboard that types text: take it as typed, punctuation and accents included.
        for (unsigned char c : Input::inputString())
            if (c >= 0x20 && c != 0x7F) typed += char(c);
    } else {
        for (char c = 'a'; c <= 'z'; ++c) {
            if (!Input::GetKeyDown(std::string(1, c))) continue;
            bool upper = Input::GetKey("left shift") || Input::GetKey("right shift");
            typed += upper ? char(c - 'a' + 'A') : c;
        }
        for (char c = '0'; c <= '9'; ++c) if (Input::GetKeyDown(std::string(1, c))) typed += c;
        if (Input::GetKeyDown("space")) typed += ' ';
    }
    // Runs after typing, so it can remove a character added this frame. For the bytes C3 A9 it
    // steps back over A9 and erases both.
    if (Input::GetKeyDown("backspace") && !typed.empty()) {
        // Removes a whole UTF-8 character.
        size_t i = typed.size() - 1;
        while (i > 0 && (uint8_t(typed[i]) & 0xC0) == 0x80) --i;
        typed.erase(i);
    }
    if (typed != text_) SetText(typed);
    // Checked last, so onEndEdit carries this frame's typing.
    if (Input::GetKeyDown("return")) DeactivateInputField();
}

} // namespace engine
