/*
 * Update binds a new player car through SetCar, which subscribes to the car's nitro events and the
 * race start and sets the bar's full height from the upgrade. After that, each frame turns the
 * car's charge into a height for layer1Mask and lets layer2Mask follow it. Pop and Grow change the
 * scale of rect instead: Pop plays a short curve, and Grow enlarges it until nitroOn goes false.
 */
#include "game/race/hud/NitroUI.h"

#include "engine/core/Time.h"
#include "game/core/save/SaveSystem.h"
#include "game/core/util/EasingFunction.h"
#include "game/menus/MenuWidgets.h"
#include "game/race/Car.h"
#include "game/race/TrackManager.h"

#include <algorithm>

namespace Korvella::Core {

float NitroUI::BarHeightFor(float upgradeT) const {
    // An upgradeT of 0.5 gives 340 + 260 * 0.5 = 470; values outside 0 to 1 are held to the ends.
    return minHeight + (maxHeight - minHeight) * std::clamp(upgradeT, 0.0f, 1.0f);
}

void NitroUI::SetHeight(engine::RectTransform* bar, float height) {
    auto* mask = layer1Mask.lock();
    // The width comes from layer1Mask when it is there, so the bars share one width.
    if (bar) bar->sizeDelta = {mask ? mask->sizeDelta.x : bar->sizeDelta.x, height};
}

void NitroUI::SetCar(Car& car, float upgradeT) {
    player = &car;
    hasCar = true;
    carEvents_.clear();
    carEvents_.push_back(car.OnNitroCharged.Add([this] { Pop(); }));
    carEvents_.push_back(car.OnNitroUsed.Add([this] {
        grow_.Stop();
        grow_ = StartRoutine(Grow());
    }));
    carEvents_.push_back(car.OnNitroFinished.Add([] {}));
    carEvents_.push_back(car.OnNitroChargeAdded.Add([this](NitroCharge kind) {
        if (auto* labels = nitroLabels.lock()) labels->AddCharge(kind);
    }));
    if (auto* manager = TrackManager::instance.lock()) carEvents_.push_back(manager->OnRaceStart.Add([this] { Pop(); }));
    barHeight = BarHeightFor(upgradeT);
    // The trail starts at the present charge, so a newly bound car does not make it slide up from
    // zero.
    lerpedBarHeight = barHeight * std::clamp(car.nitroCharge, 0.0f, 1.0f);
    for (auto* bar : {by1Mask.lock(), by1Image.lock(), layer1Mask.lock(), layer1Image.lock(), layer2Mask.lock(), layer2Image.lock()})
        SetHeight(bar, barHeight);
}

void NitroUI::Update() {
    // The player's car does not bind the bar itself: the bar binds each race's player car it
    // finds, also after the car it followed went with its scene.
    if (Car::hasPlayer)
        if (auto* p = Car::player.lock(); p && p != player.lock()) {
            auto* save = Save::SaveSystem::instance.lock();
            const GameData* data = save && !save->gameData.empty() ? &save->gameData.Get() : nullptr;
            SetCar(*p, data ? data->GetNitroT(save->saveData.nitroLevel) : 0.0f);
        }
    auto* car = player.lock();
    if (!hasCar || !car) return;
    float target = barHeight * std::clamp(car->nitroCharge, 0.0f, 1.0f);
    SetHeight(layer1Mask.lock(), target);
    // Covers a tenth of the gap in a 0.02 s frame; the clamp stops a frame longer than 0.2 s from
    // overshooting the target.
    lerpedBarHeight += (target - lerpedBarHeight) * std::clamp(5 * engine::Time::deltaTime, 0.0f, 1.0f);
    SetHeight(layer2Mask.lock(), lerpedBarHeight);
}

void NitroUI::Pop() {
    pop_.Stop();
    pop_ = StartRoutine(MenuWidgets::CurvePop(rect, scalePopCurve, 0.3f, MenuWidgets::Clock::Game));
}

// Real time: the bar keeps its pace in slow motion.
engine::Routine NitroUI::Grow() {
    co_await Scale(1, 1.3f);
    while (true) {
        // Looked up again after each wait, since the car can go with its scene while the bar is
        // grown.
        auto* car = player.lock();
        if (!car || !car->nitroOn) break;
        co_await engine::NextFrame{};
    }
    co_await Scale(1.3f, 1);
}

engine::Routine NitroUI::Scale(float from, float to) {
    for (float elapsed = 0; elapsed < 0.2f; elapsed += engine::Time::unscaledDeltaTime) {
        float s = EasingFunction::EaseOutQuad(from, to, elapsed / 0.2f);
        if (auto* r = rect.lock()) r->transform().localScale = {s, s, 1};
        co_await engine::NextFrame{};
    }
    if (auto* r = rect.lock()) r->transform().localScale = {to, to, 1};
}

} // namespace Korvella::Core
