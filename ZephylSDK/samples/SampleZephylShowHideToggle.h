#pragma once
// A toggle that shows its target while on and hides it while off, from its state at creation.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine { class GameObject; class Toggle; }

namespace QuillfenZephylSDK {

class SampleZephylShowHideToggle : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Target;
    engine::Ref<engine::Toggle> _toggle;

    void SetShow(bool show);

protected:
    void Awake() override;

private:
    engine::Subscription _changed;
};

} // namespace QuillfenZephylSDK
