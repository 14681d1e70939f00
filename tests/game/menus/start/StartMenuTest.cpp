// The screens from before the island map, reached through the handlers that can still call
// them: the start screen with its event list, the details card and the developer event picker.
#include "game/core/SceneFlowFixture.h"

#include "game/core/GameVars.h"
#include "game/core/dev/GameTests.h"
#include "game/core/save/SaveSystem.h"
#include "game/menus/MenuUI.h"
#include "game/menus/map/LevelMap.h"
#include "game/menus/start/EventArrowAnimation.h"
#include "game/menus/start/EventSelect.h"
#include "game/menus/start/StartMenu.h"

namespace Korvella::Core::testing {
namespace {

// Drives the menus through the same handlers their buttons call, inside a simulated world whose
// clock only moves when a test runs it. StartInTheMenus must come first in a menu test: it boots
// from Splash with the tutorial skipped and waits until MenuUI exists, which both Start and Home
// depend on. A handler starts a slide or a scene change, the world is run long enough for it to
// end, and only then are positions compared. The arrow test at the end needs no menus and steps
// its component by hand.
class StartMenuTest : public SceneFlowTest {
protected:
    void StartInTheMenus() {
        GameTests::launchSwitches = {"skipTutorial"};
        world.LoadScene("Splash");
        world.RunFor(4.6);
        ASSERT_TRUE(MenuUI::instance);
    }
    // The cast is to a reference, so a screen of another type throws std::bad_cast and fails the
    // test instead of giving a null pointer.
    StartMenu& Start() { return dynamic_cast<StartMenu&>(*MenuUI::instance->startMenuMenuCanvas.screen.lock()); }
    LevelMap& Home() { return *MenuUI::instance->levelMapMenu.lock(); }
};

TEST_F(StartMenuTest, TheHomePagesBackOpensTheStartScreenWhoseListIsEmpty) {
    StartInTheMenus();
    auto& menu = *MenuUI::instance.lock();
    Home().Back();
    EXPECT_TRUE(menu.startMenuMenuCanvas.canvas->enabled());
    EXPECT_FALSE(menu.levelMap.canvas->enabled());
    EXPECT_FALSE(menu.navigationMenuScreen.canvas->enabled());
    // The canvases switch at once, but the title and button take time to slide in, so their
    // positions are read only after this wait.
    world.RunFor(0.4);
    EXPECT_EQ(Start().menuTitleRect->anchoredPosition, glm::vec2(50, -100));
    EXPECT_EQ(Start().menuStartButtonRect->anchoredPosition, glm::vec2(0, 0));
    EXPECT_FALSE(Start().eventsListGO->activeSelf());
    Start().OpenEvents();
    world.RunFor(0.6);
    EXPECT_TRUE(Start().eventsListGO->activeSelf());
    EXPECT_TRUE(Start().eventScrollList->eventList.empty());   // the save holds no events
    EXPECT_EQ(Start().menuStartButtonRect->anchoredPosition, glm::vec2(0, -700));
    EXPECT_EQ(Start().screenSelectButtonRect->anchoredPosition, glm::vec2(0, 0));
    EXPECT_EQ(Start().eventsListRect->offsetMin(), Start().eventsListRectOffsetMin);
    EXPECT_FLOAT_EQ(Start().fadeImage->color.a, 0.55f);
    // Reset needs no time to run: the list is hidden and the button is back off screen on the very
    // next lines.
    Start().Reset();
    EXPECT_FALSE(Start().eventsListGO->activeSelf());
    EXPECT_EQ(Start().screenSelectButtonRect->anchoredPosition, glm::vec2(0, -300));
}

TEST_F(StartMenuTest, ASavedEventIsListedAndItsPlayStartsTheRace) {
    StartInTheMenus();
    auto& save = *Save::SaveSystem::instance.lock();
    ActiveDailyEvent done(save.GetIsland(0).locations[0].eventData);
    done.completed = true;
    // The order here is the order of the list: index 0 is still open and index 1 is completed, so
    // one list shows both button sprites.
    save.saveData.events = std::vector<ActiveDailyEvent>{ActiveDailyEvent(save.GetIsland(0).locations[1].eventData), done};
    Home().Back();
    Start().OpenEvents();
    world.RunFor(0.6);
    auto& list = Start().eventScrollList->eventList;
    ASSERT_EQ(list.size(), 2u);
    auto* second = list[1]->gameObject().GetComponent<EventButton>();
    EXPECT_EQ(second->buttonImage->sprite, second->completedButtonUp);
    EXPECT_EQ(list[0]->gameObject().GetComponent<EventButton>()->buttonImage->sprite,
              list[0]->gameObject().GetComponent<EventButton>()->playButtonUp);
    second->OnPlay();
    // The active event is an index into the saved events, so the second button gives 1. It also
    // shows that a completed event can be played again.
    EXPECT_EQ(GameVars::activeEvent, 1);
    EXPECT_FALSE(GameVars::inMenu);
    // The menu flag drops at once while the scene change takes a while, hence the wait before the
    // scene's name is read.
    world.RunFor(1.5);
    EXPECT_EQ(world.ActiveScene(), "Gameplay");
}

TEST_F(StartMenuTest, TheDetailsCardFillsForACatalogueLevelOnlyAndSlidesInAndOut) {
    StartInTheMenus();
    auto& home = Home();
    home.selectedLevel = 1;
    home.ShowDetails();
    world.RunFor(0.3);
    EXPECT_EQ(home.detailsRect->anchoredPosition, home.detailsOnScreen);
    EXPECT_EQ(home.garageRect->anchoredPosition, home.garageOnScreen);
    auto& card = *home.levelDetails.lock();
    EXPECT_FALSE(card.titleText->text.empty());
    EXPECT_FALSE(card.racersText->text.empty());
    // A marker that any refill would overwrite, so finding it afterwards proves that SetUp left
    // the card alone.
    card.titleText->text = "KEPT";
    card.SetUp(100000);   // no such event: nothing changes
    EXPECT_EQ(card.titleText->text, "KEPT");
    home.HideDetails();
    world.RunFor(0.3);
    EXPECT_EQ(home.detailsRect->anchoredPosition, home.detailsOffScreen);
}

TEST_F(StartMenuTest, TheDeveloperPickerChoosesATestEventAndLeavesASlotBeforeTheLoadButton) {
    StartInTheMenus();
    auto& picker = engine::GameObject::Create("Picker").AddComponent<EventSelect>();
    const int count = int(picker.globalSettings->testEvents.size());
    // Slots count - 1 and count + 1 are two steps apart, which leaves slot count free between
    // them. This is checked before the skip below, so it holds for an empty list too.
    EXPECT_FLOAT_EQ(picker.SlotPosition(count + 1).y - picker.SlotPosition(count - 1).y, 2 * (picker.gap + picker.buttonSize.y));
    if (count == 0) GTEST_SKIP() << "no test events authored";
    picker.Press(0);
    EXPECT_TRUE(GameVars::useTestEvent);
    // Compares addresses: the chosen event is the settings' own data and not a copy of it.
    EXPECT_EQ(GameVars::testEvent, &picker.globalSettings->testEvents[0]->data);
    EXPECT_NE(picker.EventLabel(0).find(": True"), std::string::npos);
}

TEST(EventArrowAnimationTest, SwingsToTheEndAndBackOncePerDuration) {
    engine::testing::World world;
    auto& arrow = engine::GameObject::Create("Arrow").AddComponent<EventArrowAnimation>();
    auto& rect = arrow.gameObject().AddComponent<engine::RectTransform>();
    arrow.rect = &rect;
    arrow.startPos = {0, 0};
    arrow.endPos = {100, 0};
    arrow.duration = 2;
    // The times add up to 0.5, 1, 1.5 and 1.75 of a duration of 2, so the far end is reached at 1.
    // The last value shows the easing: with a quarter of the way back left, 2 x 0.25 x 0.25 =
    // 0.125 gives 12.5, where a straight swing would give 25.
    const std::pair<float, float> steps[] = {{0.5f, 50}, {0.5f, 100}, {0.5f, 50}, {0.25f, 12.5f}};
    for (auto [dt, x] : steps) {
        arrow.Step(dt);
        EXPECT_NEAR(rect.anchoredPosition.x, x, 1e-3f) << "at " << arrow.elapsedTime;
    }
}

} // namespace
} // namespace Korvella::Core::testing
