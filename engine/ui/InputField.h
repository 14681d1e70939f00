#pragma once
// A one-line text box. Clicking it starts editing; while editing, typed text is added (from a
// keyboard that types text, every character as typed; else letters, digits and spaces from
// their keys) and backspace removes the last character; return, or a press elsewhere, ends
// the edit and raises `onEndEdit`.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace engine {

class Label;

class InputField final : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Label* textComponent = nullptr;
    Graphic* placeholder = nullptr;     // shown while the text is empty
    int characterLimit = 0;             // 0: none
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    bool isFocused() const { return focused_; }
    void ActivateInputField() { if (IsInteractable()) focused_ = true; }
    void DeactivateInputField();

    void OnPointerClick(PointerEventData&) override { ActivateInputField(); }
    void OnSubmit() override { ActivateInputField(); }

protected:
    void Update() override;

private:
    void Show();
    std::string text_;
    bool focused_ = false;
};

} // namespace engine
