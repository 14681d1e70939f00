/*
 * Builds the garage page, slides it in from the left and later out to the right. Create fills the
 * component's references, which the open and close calls and their routines then use. The page
 * moves through containerRect, while the dimmer fades in a routine of its own.
 */
#include "game/menus/CarSelectMenu.h"

#include "game/core/dev/GameTests.h"
#include "game/core/util/Ulvo.h"
#include "game/menus/MenuWidgets.h"

namespace Korvella::Core {

namespace W = MenuWidgets;

CarSelectMenu& CarSelectMenu::Create(engine::GameObject& layer) {
    auto& bg = W::Panel("Garage Dimmer", layer.transform(), {0, 0}, {0, 0}, {0, 0, 0, 0});
    bg.rectTransform().SetAnchors({0, 0}, {1, 1});
    auto& content = W::Fill("Garage", layer.transform());
    auto& menu = layer.AddComponent<CarSelectMenu>();
    menu.canvas = layer.GetComponent<engine::Canvas>();
    menu.bgImage = &bg;
    menu.containerRect = &content;
    UICarRenderArea::Create(content.transform(), {0, 560});
    menu.uiCarList = &UICarList::Create(content.transform());
    return menu;
}

void CarSelectMenu::OpenScreen() {
    StartRoutine(W::FadeBlack(bgImage, 0, 0.6f, 0.1f));
    StartRoutine(Ulvo::MoveCanvasLeftRight(containerRect, 1, -1, 0));
    if (GameTests::Switches().navigateCarPages) StartRoutine(NavigatePages());
    if (auto* list = uiCarList.lock()) list->OnOpen();
}

void CarSelectMenu::CloseScreen(engine::Canvas&) { StartRoutine(SlideOut()); }

engine::Routine CarSelectMenu::SlideOut() {
    // The canvas stays enabled until the slide is over, after 0.3 x 0.35 = 0.105 s; disabling it
    // sooner would hide the motion.
    co_await Ulvo::MoveCanvasLeftRight(containerRect, 0.35f, 0, 1);
    StartRoutine(W::FadeBlack(bgImage, 0.2f, 0, 0.1f));
    if (auto* c = canvas.lock()) c->SetEnabled(false);
}

engine::Routine CarSelectMenu::NavigatePages() {
    for (int i = 0; i < 99; ++i) {
        co_await engine::WaitForSeconds{3};
        // The list is looked up again after each wait, as it may be gone by then.
        if (auto* list = uiCarList.lock()) list->OnNavigate(+1);
    }
}

} // namespace Korvella::Core
