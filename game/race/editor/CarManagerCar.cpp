/*
 * Fills a board entry from one model, skipping the body or a label that its reference can't
 * supply.
 */
#include "game/race/editor/CarManagerCar.h"

#include "engine/platform/Culture.h"
#include "game/race/CarBody.h"

#include <string>

namespace Korvella::Core {

void CarManagerCar::Init(const CarBodyData& data) {
    // Keeps the address, not a copy.
    useThePencilToEditThis = &data;
    if (auto* body = car.lock()) body->SetBody(data);
    if (auto* name = carName.lock()) name->text = engine::Culture::ToUpper(data.displayName);
    if (auto* price = carPrice.lock()) price->text = std::to_string(data.price);
}

} // namespace Korvella::Core
