/*
 * Routes pointer down and pointer up into one Press call, so the car's nitro and the button's
 * colour are switched from the same place.
 */
#pragma once
// The nitro button: held, the player's car burns nitro.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

namespace engine { class Image; }

namespace Korvella::Core {

class NitroButton final : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    engine::Ref<engine::Image> myImage;
    // Both states are white; only the opacity differs, 0.8 held and 0.4 released.
    engine::Color OnColor{1, 1, 1, 0.8f};
    engine::Color OffColor{1, 1, 1, 0.4f};

    void Start() override;
    void OnPointerDown(engine::PointerEventData&) override { Press(true); }
    void OnPointerUp(engine::PointerEventData&) override { Press(false); }

private:
    void Press(bool on);
};

} // namespace Korvella::Core
