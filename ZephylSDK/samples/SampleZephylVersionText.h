#pragma once
// A label that shows the SDK's version string, "korvella-4.7.0".
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine { class Label; }

namespace QuillfenZephylSDK {

class SampleZephylVersionText : public engine::Behaviour {
public:
    engine::Ref<engine::Label> _text;

protected:
    void Awake() override;
};

} // namespace QuillfenZephylSDK
