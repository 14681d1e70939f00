/*
 * Passes each press and release to the player's car, if there is one, and recolours the button to
 * match.
 */
#include "game/race/input/NitroButton.h"

#include "engine/ui/Image.h"
#include "game/race/Car.h"

namespace Korvella::Core {

void NitroButton::Start() {
    if (auto* image = myImage.lock()) image->color = OffColor;
}

void NitroButton::Press(bool on) {
    if (auto* car = Car::player.lock()) car->SetNitro(on);
    if (auto* image = myImage.lock()) image->color = on ? OnColor : OffColor;
}

} // namespace Korvella::Core
