/*
 * Runs the tab bar: it builds three tabs over a background, slides both in and out, and passes
 * news from the save system and the task list on to the tabs. Presses do not arrive here; each tab
 * handles its own, and SetPage only marks the chosen one. The event handlers are added in Start
 * and dropped in OnDestroy.
 */
#include "game/menus/NavigationMenu.h"

#include "game/core/save/SaveSystem.h"
#include "game/core/util/Ulvo.h"
#include "game/menus/EventsTaskList.h"
#include "game/menus/MenuWidgets.h"

namespace Korvella::Core {

namespace W = MenuWidgets;

NavigationMenu& NavigationMenu::Create(engine::GameObject& layer) {
    // These are the open positions, where OpenScreen's moves end and CloseScreen's begin, so the
    // three places must be changed together.
    auto& bg = W::Panel("Bar", layer.transform(), {1080, 400}, {0, -200}, {0.08f, 0.09f, 0.13f, 0.95f}, {0.5f, 0});
    auto& row = W::Rect("Tabs", layer.transform(), {1080, 200}, {0, 0}, {0.5f, 0});
    row.pivot = {0.5f, 0};
    auto& menu = layer.AddComponent<NavigationMenu>();
    menu.bgRect = &bg.rectTransform();
    menu.containerRect = &row;
    menu.carSelectButton = &NavigationOption::Create("Garage Tab", row.transform(), NavigationPage::CarSelect, "GARAGE", "UI/loading_car", -360);
    menu.homeButton = &NavigationOption::Create("Home Tab", row.transform(), NavigationPage::Home, "HOME", "UI/house", 0);
    menu.challengesButton = &NavigationOption::Create("Challenges Tab", row.transform(), NavigationPage::Events, "CHALLENGES", "UI/tick", 360);
    return menu;
}

void NavigationMenu::SetPage(NavigationPage page) {
    for (auto* option : {carSelectButton.lock(), homeButton.lock(), challengesButton.lock()})
        if (option) option->SetSelected(page);
    currentPage = page;
}

void NavigationMenu::OpenScreen() {
    StartRoutine(Ulvo::MoveRect(bgRect, {0, -400}, {0, -200}, 0.2f));
    StartRoutine(Ulvo::MoveRect(containerRect, {0, -300}, {0, 0}, 0.2f));
    // This only switches the gift on; hiding it is left to OnCompleted with false.
    if (auto* c = challengesButton.lock(); c && EventsTaskList::IsComplete()) c->ShowGift(true);
}

void NavigationMenu::CloseScreen(engine::Canvas&) {
    StartRoutine(Ulvo::MoveRect(bgRect, {0, -200}, {0, -400}, 0.2f));
    StartRoutine(Ulvo::MoveRect(containerRect, {0, 0}, {0, -300}, 0.2f));
}

void NavigationMenu::Start() {
    if (auto* save = Save::SaveSystem::instance.lock()) {
        subscriptions_.push_back(save->OnSeenCar.Add([this] { OnCarsUpdated(); }));
        subscriptions_.push_back(save->OnNewCarUnlocked.Add([this] { OnCarsUpdated(); }));
        subscriptions_.push_back(save->OnCoinAmountUpdated.Add([this](int amount) { OnCoinAmountUpdated(amount); }));
    }
    subscriptions_.push_back(EventsTaskList::OnCompleted.Add([this](bool complete) { OnCompleted(complete); }));
    // Sets the garage badge at once, without waiting for the first coin event.
    if (auto* save = Save::SaveSystem::instance.lock()) OnCoinAmountUpdated(save->Coins());
}

void NavigationMenu::OnDestroy() { subscriptions_.clear(); }

void NavigationMenu::OnCoinAmountUpdated(int amount) {
    auto* save = Save::SaveSystem::instance.lock();
    if (!save) return;
    // The badge reads 1 once the coins reach the car price, an equal amount included, and is
    // hidden below it. OnCarsUpdated writes the same badge, so the later call decides the number.
    if (auto* c = carSelectButton.lock()) c->SetNotificationNum(amount >= save->gameData->GetCarPrice(save->saveData.boughtCar) ? 1 : 0);
}

void NavigationMenu::OnCarsUpdated() {
    auto* save = Save::SaveSystem::instance.lock();
    if (!save) return;
    // A missing list counts as zero, which hides the badge.
    int count = save->saveData.newUnlockedCars ? int(save->saveData.newUnlockedCars->size()) : 0;
    if (auto* c = carSelectButton.lock()) c->SetNotificationNum(count);
}

void NavigationMenu::OnCompleted(bool complete) {
    if (auto* c = challengesButton.lock()) c->ShowGift(complete);
}

} // namespace Korvella::Core
