#include "game/race/hud/NitroUI.h"

#include "engine/core/Time.h"
#include "game/core/save/SaveSystem.h"
#include "game/race/Car.h"

#include <algorithm>

namespace Korvella::Core {

float NitroUI::BarHeightFor(float upgradeT) const {
    return minHeight + (maxHeight - minHeight) * std::clamp(upgradeT, 0.0f, 1.0f);
}

void NitroUI::SetHeight(engine::RectTransform* bar, float height) {
    auto* mask = layer1Mask.lock();
    if (bar) bar->sizeDelta = {mask ? mask->sizeDelta.x : bar->sizeDelta.x, height};
}

void NitroUI::SetCar(Car& car, float upgradeT) {
    player = &car;
    hasCar = true;
    barHeight = BarHeightFor(upgradeT);
    lerpedBarHeight = barHeight * std::clamp(car.nitroCharge, 0.0f, 1.0f);
    for (auto* bar : {by1Mask.lock(), by1Image.lock(), layer1Mask.lock(), layer1Image.lock(), layer2Mask.lock(), layer2Image.lock()})
        SetHeight(bar, barHeight);
}

void NitroUI::Update() {
    if (!hasCar && Car::hasPlayer)
        if (auto* p = Car::player.lock()) {
            auto* save = Save::SaveSystem::instance.lock();
            const GameData* data = save && !save->gameData.empty() ? &save->gameData.Get() : nullptr;
            SetCar(*p, data ? data->GetNitroT(save->saveData.nitroLevel) : 0.0f);
        }
    auto* car = player.lock();
    if (!hasCar || !car) return;
    float target = barHeight * std::clamp(car->nitroCharge, 0.0f, 1.0f);
    SetHeight(layer1Mask.lock(), target);
    lerpedBarHeight += (target - lerpedBarHeight) * std::clamp(5 * engine::Time::deltaTime, 0.0f, 1.0f);
    SetHeight(layer2Mask.lock(), lerpedBarHeight);
}

} // namespace Korvella::Core
