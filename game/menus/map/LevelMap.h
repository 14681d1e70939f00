#pragma once
// The home page over the island map: the shown island's name and whether it is open, arrows
// to the previous and next island of the day, the countdown to the daily refresh, the share
// button, the play button for the selected level, the upgrade panel and the settings button.
#include "game/menus/MenuScreen.h"
#include "game/menus/map/HomeShareSettings.h"
#include "game/menus/map/MapRefreshCounter.h"
#include "game/menus/start/LevelDetails.h"

#include "engine/core/Event.h"
#include "engine/ui/Label.h"

namespace Korvella::Core {

class LevelMap final : public MenuScreen {
public:
    engine::Ref<engine::GameObject> islandNavigationMap;
    engine::Ref<engine::Label> islandNameText, islandSubtitleText;
    engine::Ref<MapRefreshCounter> mapRefreshCounter;
    engine::AssetRef<HomeShareSettings> shareSettings{"HomeShareSettings"};
    int selectedLevel = 1;   // the number handed to the director; the map picks the level itself
    bool inStartAnimation = false;
    bool isOpen = false;
    // The earlier numbered list's details and garage cards, parked off screen.
    engine::Ref<LevelDetails> levelDetails;
    engine::Ref<engine::RectTransform> detailsRect, garageRect;
    glm::vec2 detailsOnScreen{320, -284}, detailsOffScreen{2000, -284};
    glm::vec2 garageOnScreen{320, -284}, garageOffScreen{2000, -284};
    int scrollTo = 0;

    static LevelMap& Create(engine::GameObject& layer);
    // The link the share offers on this platform.
    std::string ShareLink() const;

    void Init();
    void Refresh() { Init(); }
    void OpenScreen() override;
    void CloseScreen(engine::Canvas& canvas) override;
    void IslandNameDisplay();
    void OnDisplayIsland(int island);
    void OnNavigateMap(int direction);
    void OpenLevel();
    void OnShare();
    void Back();
    void OpenCarSelect() {}
    // The earlier list's cards: slid in for `selectedLevel`, slid out; and its scroll target,
    // which nothing moves to while the list is off.
    void ShowDetails();
    void HideDetails();
    void ScrollTo(int levelNumber) { scrollTo = levelNumber; }

    void Start() override;

private:
    engine::Routine Closing();
    engine::Subscription displayIsland_;
    std::vector<engine::Subscription> buttons_;
};

} // namespace Korvella::Core
