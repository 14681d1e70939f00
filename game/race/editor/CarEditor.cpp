/*
 * Hands the chosen model to the car and its body on each update, while `carBodyToTest` keeps that
 * model loaded.
 */
#include "game/race/editor/CarEditor.h"

#include "game/race/Car.h"
#include "game/race/CarBody.h"

namespace Korvella::Core {

void CarEditor::Update() {
    if (!enable || !carBodyToTest) return;
    auto* dressed = car.lock();
    if (!dressed) return;
    dressed->carBodyData = carBodyToTest.get();
    if (auto* body = dressed->carBody.lock()) body->SetBody(*carBodyToTest);
}

} // namespace Korvella::Core
