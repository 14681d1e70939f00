#pragma once
// The currency bar at the top of the menus: the coin panel and the star panel slide in when
// the director opens it. The star icon is where the map's flying stars land.
#include "game/menus/CurrencyUI.h"
#include "game/menus/MenuScreen.h"

namespace Korvella::Core {

class CoinsMenu final : public MenuScreen {
public:
    engine::Ref<engine::RectTransform> coinsRect, starsRect, starIcon;
    static inline engine::Ref<engine::RectTransform> starIconRect;

    // Builds the bar's layout on `layer` (the director's coins layer) and returns the screen.
    static CoinsMenu& Create(engine::GameObject& layer);

    void OpenScreen() override;
    void CloseScreen(engine::Canvas& canvas) override;
    void Awake() override;

private:
    engine::Routine Slide(glm::vec2 coinsFrom, glm::vec2 coinsTo, glm::vec2 starsFrom, glm::vec2 starsTo);
};

} // namespace Korvella::Core
