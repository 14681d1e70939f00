/*
 * Runs the garage's paged car list, from laying out pooled tiles to selling a random car and
 * paying for a watched video. Create wires the widgets, Start prepares pages and dots, and OnOpen
 * or OnNavigate picks a page and passes it to BuildPageAnimated. That returns the old tiles to the
 * pool and starts BuildPage, which takes tiles, binds and places them, then pops them one after
 * another. Purchases are written to the save first and then presented by a routine that blocks the
 * menu meanwhile.
 */
#include "game/menus/UICarList.h"

#include "game/core/GameManager.h"
#include "game/core/GameVars.h"
#include "game/core/MasterManager.h"
#include "game/core/ads/AdManager.h"
#include "game/core/audio/AudioController.h"
#include "game/core/save/SaveSystem.h"
#include "game/core/util/StringHelpers.h"
#include "game/core/util/Ulvo.h"
#include "game/menus/EventsTaskList.h"
#include "game/menus/GiftReveal.h"
#include "game/menus/MenuUI.h"
#include "game/menus/MenuWidgets.h"

namespace Korvella::Core {

namespace W = MenuWidgets;

namespace {

Save::SaveSystem* SaveOrNull() { return Save::SaveSystem::instance.lock(); }

// The price depends on whether a car has been bought before, so it can change after the first
// purchase. Without a save system it is 0.
int NextCarPrice() {
    auto* save = SaveOrNull();
    return save ? save->gameData->GetCarPrice(save->saveData.boughtCar) : 0;
}

} // namespace

UICarList& UICarList::Create(engine::Transform& parent) {
    auto& root = W::Fill("Car List", parent);
    auto& list = root.gameObject().AddComponent<UICarList>();
    list.title = &W::Text("Page Title", root.transform(), "", 56, {0, 110});
    auto& left = W::TextButton("Car Page Left", root.transform(), "<", {120, 120}, {-440, 110}, {0.2f, 0.23f, 0.32f, 1});
    auto& right = W::TextButton("Car Page Right", root.transform(), ">", {120, 120}, {440, 110}, {0.2f, 0.23f, 0.32f, 1});
    list.clicks_.push_back(left.onClick.Add([&list] { list.OnNavigate(-1); }));
    list.clicks_.push_back(right.onClick.Add([&list] { list.OnNavigate(+1); }));
    list.navButtons = {&left.gameObject(), &right.gameObject()};
    list.pageIconContainer = &W::Rect("Page Dots", root.transform(), {400, 30}, {0, 50});
    list.container = &W::Rect("Tiles", root.transform(), {1000, 600}, {0, -200});
    list.idleTileContainer = &W::Rect("Idle Tiles", root.transform(), {0, 0});
    auto& buy = W::TextButton("Buy Car", root.transform(), "", {460, 150}, {-250, -560}, {0.25f, 0.7f, 0.3f, 1});
    list.clicks_.push_back(buy.onClick.Add([&list] { list.OnClickUnlock(); }));
    list.buyButton = &buy.gameObject();
    auto& unlock = buy.gameObject().AddComponent<UnlockCarButton>();
    unlock._transform = &buy.gameObject().GetComponent<engine::Image>()->rectTransform();
    // Relies on TextButton naming its text child "Label"; renaming that child there breaks this
    // lookup and the one for the video button.
    unlock.amountText = buy.gameObject().transform().Find("Label")->gameObject().GetComponent<engine::Label>();
    list.unlockCarButton = &unlock;
    auto& ad = W::TextButton("Watch Ad Coins", root.transform(), "", {460, 150}, {250, -560}, {0.3f, 0.45f, 0.85f, 1});
    list.clicks_.push_back(ad.onClick.Add([&list] { list.OnClickWatchAd(); }));
    auto& watch = ad.gameObject().AddComponent<WatchAdForCurrencyButton>();
    watch.amountText = ad.gameObject().transform().Find("Label")->gameObject().GetComponent<engine::Label>();
    list.watchAdForCurrencyButton = &watch;
    return list;
}

void UICarList::Start() {
    // OnOpen calls Start itself when it comes first, so the later regular call must not add a
    // second set of dots.
    if (built_) return;
    built_ = true;
    pages = {CarSelectPage::Balanced, CarSelectPage::Quick, CarSelectPage::Fast, CarSelectPage::Grippy, CarSelectPage::Special};
    // Dots are centred 50 apart: five pages put them at -100, -50, 0, 50 and 100.
    if (auto* dots = pageIconContainer.lock())
        for (size_t i = 0; i < pages.size(); ++i)
            pageIcons.push_back(&W::Panel("Dot", dots->transform(), {24, 24}, {(float(i) - float(pages.size() - 1) / 2) * 50, 0},
                                          engine::Color::White()));
    if (pages.size() <= 1) {
        if (auto* t = title.lock()) t->SetEnabled(false);
        for (auto& b : navButtons)
            if (auto* o = b.lock()) o->SetActive(false);
        if (auto* dots = pageIconContainer.lock()) dots->gameObject().SetActive(false);
    }
    ReturnTiles();
}

void UICarList::OnOpen() {
    // The pages have to exist before the saved car's page can be looked up in them.
    if (!built_) Start();
    auto* save = SaveOrNull();
    if (!save) return;
    CarSelectPage page = save->gameData->GetSelectedCar(save->saveData.selectedCar).GetPage();
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i] == page) pageIndex = int(i);
    currentPage = page;
    if (auto* gm = GameManager::instance.lock()) gm->SetSelectedCar(save->saveData.selectedCar);
    BuildPageAnimated();
    // Having exactly the price is enough. The pop is ignored while the button is inactive.
    if (save->Coins() >= NextCarPrice())
        if (auto* u = unlockCarButton.lock()) u->ScalePop();
}

void UICarList::OnNavigate(int dir) {
    int count = int(pages.size());
    if (count == 0) return;
    pageIndex += dir;
    // Wraps at both ends: with five pages, a step left from 0 gives 4 and a step right from 4
    // gives 0.
    if (pageIndex >= count) pageIndex = 0;
    if (pageIndex < 0) pageIndex = count - 1;
    currentPage = pages[size_t(pageIndex)];
    buyOption = BuyOption::Coins;
    BuildPageAnimated();
}

// Parks the living tiles under the idle container, inactive and free to be taken again. Nothing is
// destroyed, and entries whose tile is gone are skipped.
void UICarList::ReturnTiles() {
    for (auto& ref : buttonPool)
        if (auto* tile = ref.lock()) {
            tile->inUse = false;
            if (auto* idle = idleTileContainer.lock()) tile->transform().SetParent(&idle->transform(), false);
            tile->gameObject().SetActive(false);
        }
}

// Hands out the first free pooled tile, or makes a new one and adds it to the pool, which
// therefore grows only when a page needs more tiles than are free. The tile is marked in use at
// once so the next call cannot return it too. The caller still has to bind it with Init, as a
// reused tile keeps its previous car.
UICarButton& UICarList::TakeTile() {
    for (auto& ref : buttonPool)
        if (auto* tile = ref.lock(); tile && !tile->inUse) {
            tile->inUse = true;
            tile->gameObject().SetActive(true);
            tile->transform().SetParent(&container->transform(), false);
            return *tile;
        }
    auto& object = engine::GameObject::Instantiate(tileTemplate, &container->transform(), "Car Tile");
    auto* tile = object.GetComponent<UICarButton>();
    tile->inUse = true;
    buttonPool.push_back(tile);
    return *tile;
}

void UICarList::BuildPageAnimated() {
    // The old tiles go back first, so that BuildPage can reuse them instead of creating more.
    ReturnTiles();
    StartRoutine(BuildPage());
    if (auto* u = unlockCarButton.lock()) u->Init(NextCarPrice());
    if (auto* w = watchAdForCurrencyButton.lock()) w->Init(BuyOption::Coins);
    if (auto* t = title.lock()) t->text = StringHelpers::GetCarClassString(currentPage);
    for (size_t i = 0; i < pageIcons.size(); ++i)
        if (auto* dot = pageIcons[i].lock()) dot->color = {1, 1, 1, int(i) == pageIndex ? 1.0f : 0.3f};
}

engine::Routine UICarList::BuildPage() {
    activeButtons.clear();
    auto* save = SaveOrNull();
    if (save) {
        // Two passes over the same list put the cars before the bikes, each group keeping its
        // order in allCars.
        for (bool bikes : {false, true})
            for (auto& ref : save->gameData->allCars) {
                const CarBodyData& model = ref.Get();
                if (model.IsBike() != bikes || model.GetPage() != currentPage) continue;
                UICarButton& tile = TakeTile();
                tile.Init(model);
                activeButtons.push_back(&tile);
            }
    }
    // Rows of three, centred.
    for (size_t i = 0; i < activeButtons.size(); ++i)
        if (auto* tile = activeButtons[i].lock()) {
            // Number of tiles in this tile's row, at most three. With five tiles, index 3 starts
            // the second row at 3, leaving 5 - 3 = 2.
            size_t inRow = std::min<size_t>(3, activeButtons.size() - i / 3 * 3);
            // Centres the row on its own count: three tiles sit at -320, 0 and 320, two at -160
            // and 160, and a single one at 0.
            float x = (float(i % 3) - float(inRow - 1) / 2) * 320;
            // The first row is at 80 and each further row is 300 lower, so the second is at -220.
            tile->rect->anchoredPosition = {x, 80 - float(i / 3) * 300};
        }
    ScrollToSelected();
    UpdateBuyButton();
    // Turning the page during the waits below refills activeButtons, which would invalidate a loop
    // running over it. The routine walks its own copy and skips tiles that are gone.
    auto tiles = activeButtons;
    for (auto& ref : tiles) {
        co_await engine::WaitForSecondsRealtime{0.025f};
        if (auto* tile = ref.lock()) tile->ScalePop();
    }
}

void UICarList::ScrollToSelected() {
    auto* save = SaveOrNull();
    if (!save) return;
    for (auto& ref : activeButtons)
        if (auto* tile = ref.lock(); tile && tile->carBodyData && tile->carBodyData->carID == save->saveData.selectedCar)
            if (auto* snap = tile->snapToRect.lock()) SnapTo(*snap);
}

// Shows the buy button only if the current page has a locked car. Ownership is read from the save,
// not from the tiles' cached flags; without a save the button is hidden.
void UICarList::UpdateBuyButton() {
    auto* save = SaveOrNull();
    bool anyLocked = false;
    for (auto& ref : activeButtons)
        if (auto* tile = ref.lock(); tile && tile->carBodyData && save && !save->CarUnlocked(tile->carBodyData->carID)) anyLocked = true;
    if (auto* b = buyButton.lock()) b->SetActive(anyLocked);
}

// The purchase: the coins, the bought flag and the drawn car are written together, so a run
// ended during the reveal keeps both the car and its price paid.
void UICarList::OnClickUnlock() {
    auto* save = SaveOrNull();
    if (!save) return;
    int price = NextCarPrice();
    // The balance is checked before anything is written, so a refused purchase changes nothing but
    // plays the sound.
    if (save->Coins() < price) {
        AudioController::PlayClip(MasterManager::AudioReferences().notEnough);
        return;
    }
    auto copy = activeButtons;
    Ulvo::ShuffleList(copy);
    // The draw is given only the test for owned cars, not the page, so the result need not belong
    // to the page on show. The page is used just for the spending label below.
    int carID = save->gameData->GetNewCarID([save](int id) { return save->CarUnlocked(id); });
    save->IncrementCoins(-price, "Car Select",
                         "Unlock car " + std::string(kCarSelectPageNames[int(currentPage)]), true);
    save->saveData.boughtCar = true;
    save->UnlockCar(carID);
    save->Save();
    // Read again because boughtCar is now set, which may lead to a different price.
    if (auto* u = unlockCarButton.lock()) u->Init(NextCarPrice());
    EventsTaskList::RegisterTaskComplete(NitroCharge::BuyCar);
    EventsTaskList::Save();
    // Stays in force until Unlock lifts it; each path through that routine has to reach its
    // Block(false), or the menu stays blocked.
    MenuUI::Block(true);
    StartRoutine(Unlock(carID));
}

// Presents a car that is already owned and saved: the gift box, then the selection, then the
// release of the menu. It takes no coins and unlocks nothing itself.
engine::Routine UICarList::Unlock(int carID) {
    if (auto* menu = MenuUI::instance.lock()) menu->WinGift(carID);
    // The gift box gets a second to open before its flag is polled; a flag still false would end
    // the wait at once.
    co_await engine::WaitForSecondsRealtime{1};
    while (GiftReveal::open) co_await engine::NextFrame{};
    // Selecting the car once the box has closed lets listening tiles refresh their lock state. The
    // buy button has no such listener and is updated by hand below.
    if (auto* gm = GameManager::instance.lock()) gm->SetSelectedCar(carID);
    ScrollToSelected();
    UpdateBuyButton();
    co_await engine::NextFrame{};
    MenuUI::Block(false);
    co_await engine::WaitForSecondsRealtime{1};
    // An ID of -1 names no car, so there is nothing to mark as seen.
    if (carID != -1)
        if (auto* save = SaveOrNull()) save->SeenCar(carID);
}

void UICarList::OnClickWatchAd() {
    auto* ads = AdManager::instance.lock();
    if (!ads) return;
    ads->PlayRewarded("GetCoinsCarSelect");
    StartRoutine(WatchAd());
}

// Waits for the advert to open and close, then pays. The first half second lets adOpen become
// true, since the loop would otherwise fall through before the advert appears. The result is read
// only after a further half second, and a video without success pays nothing.
engine::Routine UICarList::WatchAd() {
    co_await engine::WaitForSeconds{0.5f};
    while (GameVars::adOpen) co_await engine::NextFrame{};
    co_await engine::WaitForSeconds{0.5f};
    if (AdManager::rewardedSuccess)
        if (auto* save = SaveOrNull()) save->IncrementCoins(save->gameData->coinWatchAdReward, "Car Select", "Coins for ad watch", true);
}

} // namespace Korvella::Core
