/*
 * Fills the home layer with the player stats, a settings button and the prize corner, then
 * connects the button to the menu director in Start.
 */
#include "game/menus/HomePlaceholder.h"

#include "game/bridge/ZephylPrizeCorner.h"
#include "game/menus/MenuUI.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/PlayerStats.h"

namespace Korvella::Core {

namespace W = MenuWidgets;

HomePlaceholder& HomePlaceholder::Create(engine::GameObject& layer) {
    PlayerStats::Create(layer.transform(), {0, -420});
    auto& home = layer.AddComponent<HomePlaceholder>();
    W::TextButton("Settings", layer.transform(), "SETTINGS", {300, 110}, {-360, -120}, {0.2f, 0.23f, 0.32f, 1}, {0.5f, 1});
    ZephylPrizeCorner::Create(layer);
    return home;
}

void HomePlaceholder::Start() {
    // Looked up by the name Create gave it; without such a button settings_ stays empty.
    if (auto* t = transform().Find("Settings"))
        if (auto* b = t->gameObject().GetComponent<engine::Button>())
            settings_ = b->onClick.Add([] {
                if (auto* menu = MenuUI::instance.lock()) menu->OpenSettings();
            });
}

} // namespace Korvella::Core
