/*
 * Assembles one car tile and keeps its colour, scale, lock state and new-car badge in step with
 * the game manager and the save. Build makes the bare tile, Init binds it to a car model, and
 * while the tile is enabled events from both systems redraw it. A press only forwards the car's
 * ID; the new look is applied by OnSelectedCarChange, which also caches the lock state that
 * OnPress checks.
 */
#include "game/menus/UICarButton.h"

#include "game/core/GameManager.h"
#include "game/core/save/SaveSystem.h"
#include "game/menus/MenuWidgets.h"

#include <algorithm>

namespace Korvella::Core {

namespace W = MenuWidgets;

void UICarButton::Build(engine::GameObject& root) {
    auto& r = root.AddComponent<engine::RectTransform>();
    r.sizeDelta = {300, 280};
    auto& face = root.AddComponent<engine::Image>();
    root.AddComponent<engine::Button>();
    auto& tile = root.AddComponent<UICarButton>();
    tile.rect = &r;
    tile.buttonImage = &face;
    face.color = tile.unselectedColour;
    auto& snap = W::Rect("Snap", root.transform(), {10, 10});
    tile.snapToRect = &snap;
    auto& carObject = W::Rect("Car", root.transform(), {200, 200}).gameObject();
    auto& car = UICar::Create(carObject);
    car.shadowDistance = 10;
    tile.uiCar = &car;
    auto& badge = W::Panel("New", root.transform(), {50, 50}, {120, 110}, {0.9f, 0.2f, 0.2f, 1});
    tile.notification = &badge.gameObject();
    badge.gameObject().SetActive(false);
}

void UICarButton::Start() {
    if (auto* b = gameObject().GetComponent<engine::Button>()) click_ = b->onClick.Add([this] { OnPress(); });
}

void UICarButton::OnEnable() {
    // These handles live only while the tile is enabled. Pooled tiles are switched off and on
    // again, and OnDisable clears the list so that handlers do not pile up.
    if (auto* gm = GameManager::instance.lock()) listening_.push_back(gm->OnSelectedCarChange.Add([this](int id) { OnSelectedCarChange(id); }));
    if (auto* save = Save::SaveSystem::instance.lock()) {
        listening_.push_back(save->OnSeenCar.Add([this] { RefreshBadge(); }));
        listening_.push_back(save->OnNewCarUnlocked.Add([this] { RefreshBadge(); }));
    }
}

void UICarButton::OnDisable() { listening_.clear(); }

void UICarButton::Init(const CarBodyData& data) {
    carBodyData = &data;
    gameObject().name = "Car Tile " + data.displayName;
    if (auto* car = uiCar.lock()) car->SetBody(data);
    // The tile may have missed earlier selection events, so the current state is pulled once.
    // carBodyData has to be set before this, or the call returns early.
    if (auto* save = Save::SaveSystem::instance.lock()) OnSelectedCarChange(save->saveData.selectedCar);
    RefreshBadge();
}

void UICarButton::OnSelectedCarChange(int id) {
    // A pooled tile is enabled before Init binds it, so an event can arrive with no model yet.
    if (!carBodyData) return;
    bool selected = id == carBodyData->carID;
    if (auto* face = buttonImage.lock()) face->color = selected ? selectedColour : unselectedColour;
    auto* save = Save::SaveSystem::instance.lock();
    // With no save system the car counts as locked.
    unlocked = save && save->CarUnlocked(carBodyData->carID);
    if (auto* car = uiCar.lock()) {
        car->gameObject().transform().localScale = glm::vec3(selected ? 1.0f : 0.7f);
        car->SetLocked(!unlocked);
    }
}

void UICarButton::RefreshBadge() {
    auto* save = Save::SaveSystem::instance.lock();
    bool isNew = false;
    if (save && carBodyData && save->saveData.newUnlockedCars) {
        const auto& list = *save->saveData.newUnlockedCars;
        isNew = std::find(list.begin(), list.end(), carBodyData->carID) != list.end();
    }
    if (auto* badge = notification.lock()) badge->SetActive(isNew);
}

void UICarButton::OnPress() {
    if (!unlocked || !carBodyData) return;
    if (auto* gm = GameManager::instance.lock()) gm->SetSelectedCar(carBodyData->carID);
    if (auto* save = Save::SaveSystem::instance.lock()) save->SeenCar(carBodyData->carID);
}

void UICarButton::ScalePop() {
    StartRoutine(W::CurvePop(rect, scalePopCurve, 0.3f));
    StartRoutine(SpinFast());
}

engine::Routine UICarButton::SpinFast() {
    // The car is looked up again after the wait because it may have been destroyed in that second.
    if (auto* car = uiCar.lock()) car->inFastSpeed = true;
    co_await engine::WaitForSecondsRealtime{1};
    if (auto* car = uiCar.lock()) car->inFastSpeed = false;
}

} // namespace Korvella::Core
