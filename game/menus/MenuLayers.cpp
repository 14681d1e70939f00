#include "game/menus/MenuLayers.h"

#include "game/menus/CarSelectMenu.h"
#include "game/menus/CoinsMenu.h"
#include "game/menus/GiftReveal.h"
#include "game/menus/MenuUI.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/NavigationMenu.h"
#include "game/menus/SettingsMenu.h"
#include "game/menus/TaskListMenu.h"
#include "game/race/codriver/CoDriverMenu.h"
#include "game/menus/end/CarProgressMenu.h"
#include "game/menus/end/EndMultiplierMenu.h"
#include "game/menus/end/EndScreenMenu.h"
#include "game/menus/end/RaceResultsMenu.h"
#include "game/menus/end/NotificationMenu.h"
#include "game/menus/end/ShareRect.h"
#include "game/menus/end/YouLostScreen.h"
#include "game/menus/map/LevelMap.h"
#include "game/menus/start/StartMenu.h"
#include "game/race/hud/RaceLayers.h"

namespace Korvella::Core {

namespace W = MenuWidgets;

namespace {

// A layer of the director; `build` puts its screen on it (none: an empty layer for a screen
// that is not here yet).
template <class Build> MenuCanvas Layer(engine::GameObject& root, const char* name, int order, Build build) {
    auto& canvas = W::Layer(name, root.transform(), order);
    MenuCanvas layer;
    layer.canvas = &canvas;
    layer.rect = canvas.gameObject().GetComponent<engine::RectTransform>();
    if constexpr (!std::is_same_v<Build, std::nullptr_t>) layer.screen = &build(canvas.gameObject());
    return layer;
}

// The end screen's coins fly to the coins bar's counter; its share button shares the result
// card; the task toasts drop in over everything but the blocker.
void EndOfRaceWiring(MenuUI& menu, engine::GameObject& root) {
    auto* end = static_cast<EndScreenMenu*>(menu.endScreen.screen.get());
    if (auto* coins = static_cast<CoinsMenu*>(menu.coinMenuCanvas.screen.get())) end->coinCurrencyContainer = coins->coinsRect;
    auto& share = ShareRect::Create(W::Fill("Share", root.transform()).gameObject());
    if (auto* panel = end->posRect.lock())
        if (auto* button = panel->transform().Find("Share Button"))
            if (auto* press = button->gameObject().GetComponent<engine::Button>()) {
                engine::Ref<ShareRect> card = &share;
                end->bindings.push_back(press->onClick.Add([card] {
                    if (auto* c = card.lock()) c->OnShare();
                }));
            }
    Save::NotificationMenu::Create(W::Fill("Notifications", root.transform()).gameObject());
}

} // namespace

void BuildMenuDirector(engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sortingOrder = 100;
    canvas.referenceResolution = {1080, 1920};
    canvas.matchWidthOrHeight = 0;
    auto& menu = root.AddComponent<MenuUI>();
    menu.canvas = &canvas;
    menu.giftRevealTemplate = GiftReveal::Build;
    // Drawing order, over the race screen's touch plate: the pages, the tab bar, the coins
    // bar, the overlays, then the touch blocker.
    menu.levelMap = Layer(root, "Home", 101, LevelMap::Create);
    menu.levelMapMenu = static_cast<LevelMap*>(menu.levelMap.screen.get());
    menu.carSelect = Layer(root, "Car Select", 102, CarSelectMenu::Create);
    menu.taskListMenuScreen = Layer(root, "Task List", 103, TaskListMenu::Create);
    menu.navigationMenuScreen = Layer(root, "Navigation", 104, NavigationMenu::Create);
    menu.navigationMenu = static_cast<NavigationMenu*>(menu.navigationMenuScreen.screen.get());
    menu.coinMenuCanvas = Layer(root, "Coins", 105, CoinsMenu::Create);
    menu.settingsMenuCanvas = Layer(root, "Settings", 106, SettingsMenu::Create);
    menu.settingsCanvas = menu.settingsMenuCanvas.canvas;
    menu.coDriverMenuCanvas = Layer(root, "Co-Driver", 107, CoDriverMenu::Create);
    menu.giftMenuScreen = Layer(root, "Layer", 107, nullptr);
    // The end chain a scene may open instead of the end screen, and its black-out, which
    // stays under the end screen that the chain may hand over to and under the coins bar.
    auto& blackOutLayer = W::Layer("End Black Out", root.transform(), 103);
    auto& blackOut = W::Panel("End Black Out", blackOutLayer.transform(), {0, 0}, {0, 0}, {0, 0, 0, 0}, {0.5f, 0.5f}, true);
    blackOut.rectTransform().SetAnchors({0, 0}, {1, 1});
    blackOut.SetEnabled(false);
    menu.endBlackOut = &blackOut;
    menu.endMultiplier = Layer(root, "End Multiplier", 107, EndMultiplierMenu::Create);
    menu.carProgressMenuScreen = Layer(root, "Car Progress", 107, CarProgressMenu::Create);
    menu.raceResults = Layer(root, "Race Results", 107, RaceResultsMenu::Create);
    // The end of a race, under the coins bar that its coins fly to.
    menu.endScreen = Layer(root, "End Screen", 104, EndScreenMenu::Create);
    menu.youLostScreen = Layer(root, "Wrecked Screen", 104, YouLostScreen::Create);
    EndOfRaceWiring(menu, root);
    // The race screen, the combo display, the count-in and the pause screen.
    BuildRaceLayers(menu, root);
    menu.startMenuMenuCanvas = Layer(root, "Start Menu", 107, StartMenu::Create);
    auto& blockerLayer = W::Layer("Blocker", root.transform(), 150);
    auto& blocker = W::Panel("Touch Blocker", blockerLayer.transform(), {0, 0}, {0, 0}, {0, 0, 0, 0}, {0.5f, 0.5f}, true);
    blocker.rectTransform().SetAnchors({0, 0}, {1, 1});
    blocker.SetEnabled(false);
    menu.touchBlocker = &blocker;
}

} // namespace Korvella::Core
