#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Raises `onClick` when clicked or submitted while interactable.
//   auto token = button->onClick.Add([this] { OnPlay(); });
class Button final : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData&) override { Press(); }
    void OnSubmit() override { Press(); }

private:
    void Press() { if (IsInteractable()) onClick.Invoke(); }
};

} // namespace engine
