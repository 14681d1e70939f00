#pragma once
// The start screen that came before the island map: a title, a start button and a list of the
// player's saved events, with a sideways page to the car select. Only the home page's back
// handler leads here.
#include "game/menus/MenuScreen.h"
#include "game/menus/start/EventScrollList.h"

#include "engine/ui/Image.h"

namespace Korvella::Core {

class StartMenu final : public MenuScreen {
public:
    engine::Ref<engine::RectTransform> menuTitleRect, menuStartButtonRect;
    engine::Ref<engine::GameObject> eventsListGO, startButtonGO;
    engine::Ref<engine::RectTransform> eventsListRect;
    engine::Ref<EventScrollList> eventScrollList;
    engine::Ref<engine::Image> fadeImage;
    engine::Ref<engine::GameObject> screenSelectButtonGO, minimalButtons;
    engine::Ref<engine::RectTransform> screenSelectButtonRect, screenContainer;
    bool minimalVersion = true;
    glm::vec2 eventsListRectOffsetMin{0}, eventsListRectOffsetMax{0};

    static StartMenu& Create(engine::GameObject& layer);

    void OpenScreen() override;
    void OpenEvents();
    void Reset();
    void OpenCarSelect();
    void OpenEventsFromCarSelect();

    void Awake() override;
    void Start() override;

private:
    engine::Routine SlideListIn();
    engine::Routine FadeIn();
    void StoreRestingOffsets();
    std::vector<engine::Subscription> buttons_;
};

} // namespace Korvella::Core
