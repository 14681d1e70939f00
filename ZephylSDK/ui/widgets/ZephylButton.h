#pragma once
// The SDK's button: reports each press as a PressButton UI event, then runs its listeners.
// It listens to the UI button on its own object.
//
//   auto token = closeButton.onClick().Add([this] { Hide(); });
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine { class Button; }

namespace QuillfenZephylSDK {

class ZephylButton : public engine::Behaviour {
public:
    engine::Event<>& onClick() { return _onButtonPressed; }
    engine::Button* uiButton() const { return _uiButton; }

    // Bound to the UI button's click; also what tests and callers press.
    virtual void OnButtonPressed();

protected:
    void Awake() override;

private:
    engine::Event<> _onButtonPressed;
    engine::Button* _uiButton = nullptr;
    engine::Subscription _click;
};

} // namespace QuillfenZephylSDK
