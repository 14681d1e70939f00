#pragma once
// Gives a UI control a press and a release sound, each with a haptic pulse.
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEvents.h"

namespace Korvella::Core {

class ButtonSounds final : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
};

} // namespace Korvella::Core
