#pragma once
// A request's button in both orientations, each with a spinner: while the request runs the
// buttons take no presses and the spinners show. One flag, not a count of requests.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine { class Button; class GameObject; }

namespace QuillfenZephylSDK {

class ZephylRequestButtons : public engine::Behaviour {
public:
    engine::Ref<engine::Button> _landscapeButton;
    engine::Ref<engine::GameObject> _landscapeSpinner;
    engine::Ref<engine::Button> _portraitButton;
    engine::Ref<engine::GameObject> _portraitSpinner;

    bool OngoingRequestUIEnabled() const { return _ongoingRequestUIEnabled; }
    virtual void SetOngoingRequestUIEnabled(bool enabled);

protected:
    void OnEnable() override { SetOngoingRequestUIEnabled(_ongoingRequestUIEnabled); }

private:
    bool _ongoingRequestUIEnabled = false;
};

} // namespace QuillfenZephylSDK
