#pragma once
// A button that shows its target when hidden and hides it when shown.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine { class GameObject; }

namespace QuillfenZephylSDK {

class ZephylButton;

class SampleZephylShowHideButton : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Target;

    void ToggleShowHide();

protected:
    void Awake() override;

private:
    engine::Ref<ZephylButton> _button;   // the button on this object, taken at creation
    engine::Subscription _click;
};

} // namespace QuillfenZephylSDK
