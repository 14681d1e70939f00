#pragma once
// The garage's car list: the car models page by page in pooled tiles, the page title, arrows
// and dots, the buy button (a random locked car for coins, handed over by the gift box) and the
// watch-video button (coins for a rewarded video).
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/menus/UICarButton.h"
#include "game/menus/UnlockCarButton.h"
#include "game/menus/WatchAdForCurrencyButton.h"
#include "game/race/CarSelectPage.h"

#include <vector>

namespace Korvella::Core {

class UICarList final : public engine::Behaviour {
public:
    BuyOption buyOption = BuyOption::Coins;
    engine::Template tileTemplate = UICarButton::Build;
    engine::Ref<engine::RectTransform> container, idleTileContainer;
    engine::Ref<engine::Label> title;
    std::vector<engine::Ref<engine::GameObject>> navButtons;
    std::vector<engine::Ref<UICarButton>> buttonPool, activeButtons;
    engine::Ref<engine::RectTransform> pageIconContainer;
    std::vector<engine::Ref<engine::Image>> pageIcons;
    engine::Ref<UnlockCarButton> unlockCarButton;
    engine::Ref<WatchAdForCurrencyButton> watchAdForCurrencyButton;
    engine::Ref<engine::GameObject> buyButton;
    std::vector<CarSelectPage> pages;
    int pageIndex = 0;
    CarSelectPage currentPage = CarSelectPage::Balanced;

    static UICarList& Create(engine::Transform& parent);

    void OnOpen();
    void OnNavigate(int dir);
    void OnClickUnlock();
    void OnClickWatchAd();
    void BuildPageAnimated();
    // Tiles sit in rows of three under the container; the page always fits, so there is no
    // scrolling to do: the selected car's tile is already on screen.
    void SnapTo(engine::RectTransform& target) { (void)target; }

    void Start() override;

private:
    UICarButton& TakeTile();
    void ReturnTiles();
    engine::Routine BuildPage();
    void ScrollToSelected();
    void UpdateBuyButton();
    engine::Routine Unlock(int carID);
    engine::Routine WatchAd();
    std::vector<engine::Subscription> clicks_;
    bool built_ = false;
};

} // namespace Korvella::Core
