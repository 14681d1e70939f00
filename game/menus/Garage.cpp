/*
 * Puts the selected car's body and display name from the game data into the garage's picture and
 * label, if a save system exists.
 */
#include "game/menus/Garage.h"

#include "game/core/save/SaveSystem.h"

namespace Korvella::Core {

void Garage::Init() {
    auto* save = Save::SaveSystem::instance.lock();
    if (!save) return;
    const CarBodyData& car = save->gameData->GetSelectedCar(save->saveData.selectedCar);
    if (auto* picture = uiCar.lock()) picture->SetBody(car);
    if (auto* name = carName.lock()) name->text = car.displayName;
}

} // namespace Korvella::Core
