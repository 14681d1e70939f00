#pragma once
// The screen that hosts the combo display. It builds a fresh display on every scene load, so
// each race gets its own. The director never opens this screen's layer.
#include "game/menus/MenuScreen.h"
#include "game/race/xp/XPChainUI.h"

namespace Korvella::Core {

class XPMenu final : public MenuScreen {
public:
    engine::Template XPChainUITemplate;        // builds the display (an XPChainUI on its root)
    engine::Ref<engine::Transform> container;  // the display's parent
    engine::Ref<Korvella::Core::XPChainUI> XPChainUI;   // the current display

    void Start() override;
    void OpenScreen() override {}
    void CloseScreen(engine::Canvas&) override {}

private:
    void Rebuild();

    engine::Subscription sceneLoaded_;
};

} // namespace Korvella::Core
