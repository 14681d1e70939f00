#pragma once
// The bottom tab bar of the menus: garage, home and challenges. It marks the selected tab;
// the director opens and closes the pages.
#include "game/menus/MenuScreen.h"
#include "game/menus/NavigationOption.h"

#include <vector>

namespace Korvella::Core {

class NavigationMenu final : public MenuScreen {
public:
    engine::Ref<engine::RectTransform> bgRect, containerRect;
    engine::Ref<NavigationOption> carSelectButton, homeButton, challengesButton;
    NavigationPage currentPage = NavigationPage::CarSelect;

    static NavigationMenu& Create(engine::GameObject& layer);

    void SetPage(NavigationPage page);
    void OpenScreen() override;
    void CloseScreen(engine::Canvas& canvas) override;
    void OnCoinAmountUpdated(int amount);
    void OnCarsUpdated();
    void OnCompleted(bool complete);

    void Start() override;
    void OnDestroy() override;

private:
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace Korvella::Core
