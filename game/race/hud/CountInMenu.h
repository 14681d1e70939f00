#pragma once
// The count-in screen of a race: its label counts the race music's intro in.
#include "game/menus/MenuScreen.h"
#include "game/race/hud/CountInText.h"

namespace Korvella::Core {

class CountInMenu final : public MenuScreen {
public:
    engine::Ref<CountInText> countInText;

    void OpenScreen() override {
        if (auto* text = countInText.lock()) text->Init();
    }
    void CloseScreen(engine::Canvas&) override {}
};

} // namespace Korvella::Core
