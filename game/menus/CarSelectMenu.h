#pragma once
// The garage page of the menus: the selected car on show above the car list.
#include "engine/ui/Image.h"
#include "game/menus/MenuScreen.h"
#include "game/menus/UICarList.h"
#include "game/menus/UICarRenderArea.h"

namespace Korvella::Core {

class CarSelectMenu final : public MenuScreen {
public:
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> containerRect;
    engine::Ref<UICarList> uiCarList;
    engine::Ref<engine::Image> bgImage;

    static CarSelectMenu& Create(engine::GameObject& layer);

    void OpenScreen() override;
    void CloseScreen(engine::Canvas& canvas) override;

private:
    engine::Routine NavigatePages();
    engine::Routine SlideOut();
};

} // namespace Korvella::Core
