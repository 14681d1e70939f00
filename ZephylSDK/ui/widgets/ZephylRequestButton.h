#pragma once
// A button that shows a spinner and takes no presses while requests it started are running.
// Overlapping requests keep the spinner until the last one ends.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <cstdint>

namespace engine { class Button; class GameObject; }

namespace QuillfenZephylSDK {

class ZephylRequestButton : public engine::Behaviour {
public:
    engine::Ref<engine::Button> _button;        // authored
    engine::Ref<engine::GameObject> _spinner;   // authored

    engine::Button* Button() const { return _button.lock(); }
    int32_t ongoingRequestCount() const { return _ongoingRequestCount; }

    virtual void StartRequest();
    virtual void EndRequest();
    virtual void SetOngoingRequestUIEnabled(bool enabled);

private:
    int32_t _ongoingRequestCount = 0;
};

} // namespace QuillfenZephylSDK
