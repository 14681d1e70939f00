// The menus over the map side, played in the game as it starts: the tab bar, the currency
// bar, the settings screen, the garage with the gift box, the upgrade panel and the
// challenges page. Presses go through the buttons the screens are built with.
#include "game/core/SceneFlowFixture.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Input.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/UISnapshot.h"
#include "game/core/GameManager.h"
#include "game/core/GameVars.h"
#include "game/core/dev/GameTests.h"
#include "game/core/save/SaveManager.h"
#include "game/core/save/SaveSystem.h"
#include "game/menus/CarSelectMenu.h"
#include "game/menus/CurrencyUI.h"
#include "game/menus/EventsTaskList.h"
#include "game/menus/GiftReveal.h"
#include "game/menus/MenuUI.h"
#include "game/menus/SettingsMenu.h"
#include "game/menus/TaskListMenu.h"

namespace Korvella::Core::testing {
namespace {

class MenuScreensTest : public SceneFlowTest {
protected:
    // A save past the tutorial's start: the splash goes on to the menus.
    void StartInTheMenus() {
        engine::Screen::width = 540;   // a phone's portrait screen, whatever an earlier test left
        engine::Screen::height = 960;
        engine::Screen::safeArea = {0, 0, 540, 960};
        GameTests::launchSwitches = {"skipTutorial"};
        world.LoadScene("Splash");
        world.RunFor(4.6);
        ASSERT_TRUE(GameVars::inMenu);
        ASSERT_TRUE(MenuUI::instance);
    }
    Save::SaveSystem& Save() { return *Save::SaveSystem::instance.lock(); }
    static Save::PlayerSaveData SavedFile() {
        auto loaded = Save::SaveManager::Load();
        EXPECT_TRUE(loaded.has_value());
        return loaded.value_or(Save::PlayerSaveData{});
    }
    // Presses the visible, interactable object of that name as a finger would.
    void Press(const std::string& name) {
        const auto ui = engine::UISnapshot::Take();
        const auto* entry = ui.FindTappable(name);
        ASSERT_NE(entry, nullptr) << name << " is not on screen";
        auto* button = entry->object->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << name << " is not a button";
        button->onClick.Invoke();
        world.Frame();
    }
    bool OnScreen(const std::string& name) { return engine::UISnapshot::Take().FindTappable(name) != nullptr; }
};

TEST(CurrencyCountTest, CountsInCoarseStepsTowardsTheNewValue) {
    auto count = [](int from, int to) {
        std::vector<int> shown;
        while (from != to) shown.push_back(from = CurrencyUI::IntChangeAmount(from, to));
        return shown;
    };
    EXPECT_EQ(count(0, 1000), (std::vector<int>{501, 702, 903, 954, 975, 996, 999, 1000}));
    EXPECT_EQ(count(100, 0), (std::vector<int>{49, 28, 7, 1, 0}));
    EXPECT_EQ(count(0, 2), (std::vector<int>{1, 2}));
    EXPECT_EQ(count(0, 4), (std::vector<int>{3, 4}));
}

TEST_F(MenuScreensTest, TheMenusOpenOnTheHomePageAndTheTabsSwitchPages) {
    StartInTheMenus();
    auto& menu = *MenuUI::instance.lock();
    EXPECT_TRUE(menu.levelMap.canvas->enabled());
    EXPECT_TRUE(menu.coinMenuCanvas.canvas->enabled());
    int opened = 0;
    bool lastTab = false;
    auto token = menu.OnTabOpened.Add([&](bool tab) { ++opened; lastTab = tab; });
    Press("Home Tab");   // already selected: nothing opens or closes
    EXPECT_EQ(opened, 0);
    Press("Garage Tab");
    EXPECT_TRUE(menu.carSelect.canvas->enabled());
    EXPECT_FALSE(menu.levelMap.canvas->enabled());
    Press("Challenges Tab");
    EXPECT_FALSE(menu.carSelect.canvas->enabled());
    EXPECT_TRUE(menu.taskListMenuScreen.canvas->enabled());
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(lastTab);
    EXPECT_THROW(menu.SetPage(NavigationPage(7)), ArgumentOutOfRangeError);
}

TEST_F(MenuScreensTest, TheCoinCounterFollowsTheBankAndPopsItsIcon) {
    StartInTheMenus();
    Save().IncrementCoins(1000, "Test", "Test", false);
    world.Frames(3);
    auto& bar = *MenuUI::instance->coinMenuCanvas.canvas.lock();
    auto* counter = bar.gameObject().GetComponentInChildren<CurrencyUI>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->currencyText->text, "903");   // three frames: 501, 702, 903
    EXPECT_TRUE(counter->isScaled);
    world.RunFor(0.2);
    EXPECT_EQ(counter->currencyText->text, "1,000");
    Save().IncrementCoins(1, "Test", "Test", false);   // another change keeps the icon up
    world.RunFor(0.5);
    EXPECT_TRUE(counter->isScaled);
    world.RunFor(0.3);
    EXPECT_FALSE(counter->isScaled);
    EXPECT_EQ(counter->currencyImageRect->transform().localScale, glm::vec3(1));
}

TEST_F(MenuScreensTest, SettingsWriteTheSaveAndTheMixer) {
    StartInTheMenus();
    Press("Settings");
    world.RunFor(0.6);
    auto& settings = dynamic_cast<SettingsMenu&>(*MenuUI::instance->settingsMenuCanvas.screen.lock());
    ASSERT_TRUE(settings.canGoBack);
    EXPECT_EQ(settings.autoAccelerateToggle->label->text, "AUTO ACCELERATE");
    settings.musicLevelSlider->slider->SetValue(0.1f);
    EXPECT_FLOAT_EQ(Level("MenuMusic"), -80);   // -36 dB is silence
    settings.carsLevelSlider->slider->SetValue(0.125f);
    EXPECT_FLOAT_EQ(Level("CarVolume"), -35);
    settings.sfxLevelSlider->slider->SetValue(0.5f);
    EXPECT_FLOAT_EQ(Level("SFXVolume"), -20);
    EXPECT_FLOAT_EQ(SavedFile().musicVolume, 1);   // volumes wait for the next save point
    Press("Auto Accelerate Check");
    Press("Vibration Check");
    auto saved = SavedFile();
    EXPECT_TRUE(saved.autoAccelerate);
    EXPECT_FALSE(saved.vibrationOn);
    EXPECT_FLOAT_EQ(saved.musicVolume, 0.1f);
    EXPECT_FLOAT_EQ(saved.sfxVolume, 0.5f);
    Press("Settings Back");
    EXPECT_FALSE(settings.canGoBack);
    settings.OnBack();   // a second press is ignored while it closes
    world.RunFor(1);
    EXPECT_FALSE(MenuUI::instance->settingsMenuCanvas.canvas->enabled());
}

TEST_F(MenuScreensTest, BuyingACarSavesItWithItsCoinsAndTheGiftBoxHandsItOver) {
    StartInTheMenus();
    Press("Garage Tab");
    world.RunFor(0.5);
    EXPECT_FALSE(OnScreen("Buy Car"));   // every car of the first page is owned
    Press("Car Page Right");
    world.RunFor(0.5);
    Press("Buy Car");   // no coins: the not-enough case changes nothing
    EXPECT_EQ(Save().Coins(), 0);
    EXPECT_FALSE(GiftReveal::open);
    Save().IncrementCoins(1000, "Test", "Test", false);
    Press("Buy Car");
    // The file holds the paid price and the car before the box is even opened.
    auto saved = SavedFile();
    EXPECT_EQ(saved.coins, 600);
    EXPECT_TRUE(saved.boughtCar);
    ASSERT_TRUE(saved.unlockedCars);
    EXPECT_NE(std::find(saved.unlockedCars->begin(), saved.unlockedCars->end(), GameData::kFirstGiftCarID), saved.unlockedCars->end());
    world.Frame();
    ASSERT_TRUE(GiftReveal::open);
    auto& unlock = *MenuUI::instance->carSelect.canvas->gameObject().GetComponentInChildren<UnlockCarButton>();
    EXPECT_EQ(unlock.amountText->text, "1000");   // the next car costs the full price
    auto* reveal = engine::UISnapshot::Take().FindTappable("Gift Press")->object->GetComponentInParent<GiftReveal>();
    ASSERT_NE(reveal, nullptr);
    reveal->OnRelease();   // letting go before holding does nothing
    EXPECT_EQ(reveal->state, GiftReveal::State::Idle);
    reveal->OnPress();
    reveal->OnRelease();
    EXPECT_EQ(reveal->state, GiftReveal::State::Launch);
    reveal->OnPress();   // a second tap does nothing
    EXPECT_EQ(reveal->state, GiftReveal::State::Launch);
    world.RunFor(4);
    EXPECT_EQ(reveal->carName->text, "Hornet");
    Press("Gift Continue");
    world.RunFor(1.2);
    EXPECT_FALSE(GiftReveal::open);
    EXPECT_EQ(Save().saveData.selectedCar, GameData::kFirstGiftCarID);
    EXPECT_EQ(SavedFile().selectedCar, GameData::kFirstGiftCarID);
    Press("Car Tile Hornet");
    world.RunFor(1.2);
    EXPECT_TRUE(Save().saveData.newUnlockedCars->empty());
}

TEST_F(MenuScreensTest, GaragePagesWrapAroundAndALockedSelectionShowsNoName) {
    StartInTheMenus();
    Press("Garage Tab");
    world.RunFor(0.5);   // the page slides in
    auto& list = *MenuUI::instance->carSelect.canvas->gameObject().GetComponentInChildren<UICarList>();
    Press("Car Page Left");
    EXPECT_EQ(list.currentPage, CarSelectPage::Special);
    Press("Car Page Right");
    EXPECT_EQ(list.currentPage, CarSelectPage::Balanced);
    Press("Car Page Right");
    ASSERT_EQ(list.activeButtons.size(), 2u);   // the quick page: its car before its bike
    EXPECT_EQ(list.activeButtons[0]->carBodyData->displayName, "Hornet");
    EXPECT_EQ(list.activeButtons[1]->carBodyData->displayName, "Sprocket");
    EXPECT_FALSE(list.activeButtons[0]->unlocked);
    Press("Car Tile Hornet");   // locked: ignored
    EXPECT_NE(Save().saveData.selectedCar, GameData::kFirstGiftCarID);
    auto& display = *MenuUI::instance->carSelect.canvas->gameObject().GetComponentInChildren<UICarRenderArea>();
    EXPECT_EQ(display.carName->text, "DUSTRUNNER");
    Save().saveData.selectedCar = GameData::kFirstGiftCarID;
    display.OnSelectedCarChange(GameData::kFirstGiftCarID);
    EXPECT_EQ(display.carName->text, "????");
    EXPECT_EQ(display.car->bodyImage->color, display.car->lockedColor);
}

// The buy button pops on opening when the player can afford a car; on a page with no locked
// car it is hidden, and a hidden button must not be asked to start its pop.
TEST_F(MenuScreensTest, OpeningTheGarageRichOnAnOwnedPageStartsNothingOnTheHiddenBuyButton) {
    StartInTheMenus();
    Save().IncrementCoins(100000, "Test", "Coins", false);
    auto& list = *MenuUI::instance->carSelect.canvas->gameObject().GetComponentInChildren<UICarList>(true);
    engine::testing::LogCapture log;
    Press("Garage Tab");
    world.RunFor(1.5);
    ASSERT_FALSE(list.buyButton->activeSelf()) << "the opening page should hold only owned cars";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << (log.Texts().empty() ? "" : log.Texts().front());
    Press("Car Page Right");   // a page with a locked car: the button shows and can be pressed
    EXPECT_TRUE(OnScreen("Buy Car"));
}

TEST_F(MenuScreensTest, TheGarageVideoPaysOnlyWhenItEndsWithTheReward) {
    StartInTheMenus();
    Press("Garage Tab");
    world.RunFor(0.5);
    Press("Watch Ad Coins");
    EXPECT_NE(std::find(ads.calls.begin(), ads.calls.end(), "ShowRewardedVideo GetCoinsCarSelect"), ads.calls.end());
    ads.Open();
    ads.Close();   // closed early: unpaid
    world.RunFor(12);   // the waits run on game time, which the race behind the menu may slow
    EXPECT_EQ(Save().Coins(), 0);
    Press("Watch Ad Coins");
    ads.Open();
    world.RunFor(1);
    ads.Reward();
    ads.Close();
    world.RunFor(12);
    EXPECT_EQ(Save().Coins(), 1000);
}

TEST_F(MenuScreensTest, UpgradesAreBoughtWithCoinsAndOfferedForAVideoWhenOutOfReach) {
    StartInTheMenus();
    auto priceOf = [](const char* button) {
        return engine::UISnapshot::Take().FindTappable(button)->object->transform().Find("Price")->gameObject().GetComponent<engine::Label>();
    };
    EXPECT_EQ(priceOf("Upgrade Speed")->text, "200");
    Press("Upgrade Speed");   // no coins: nothing changes
    EXPECT_EQ(Save().saveData.speedLevel, 1);
    Save().IncrementCoins(500, "Test", "Test", false);
    Press("Upgrade Speed");
    EXPECT_EQ(Save().Coins(), 300);
    EXPECT_EQ(SavedFile().speedLevel, 2);
    EXPECT_EQ(priceOf("Upgrade Speed")->text, "240");
    Press("Upgrade Speed");
    EXPECT_EQ(SavedFile().speedLevel, 3);   // 60 coins left, the next level costs 290
    EXPECT_FALSE(priceOf("Upgrade Speed")->enabled());
    Press("Upgrade Speed");
    EXPECT_NE(std::find(ads.calls.begin(), ads.calls.end(), "ShowRewardedVideo Upgrade_Speed"), ads.calls.end());
    auto saved = SavedFile();
    EXPECT_EQ(saved.speedLevel, 4);   // raised at once, whatever the video does
    EXPECT_EQ(saved.coins, 60);
}

TEST_F(MenuScreensTest, AFinishedTaskPageIsCollectedForAGiftAndTheNextPageStartsAtZero) {
    StartInTheMenus();
    for (auto& task : EventsTaskList::activeList->tasks)
        for (int i = 0; i < task.count; ++i) EventsTaskList::RegisterTaskComplete(task.nitroCharge);
    EventsTaskList::Save();
    Press("Challenges Tab");
    auto& tasks = dynamic_cast<TaskListMenu&>(*MenuUI::instance->taskListMenuScreen.screen.lock());
    EXPECT_EQ(tasks.totalProgress->text, "3/3 COMPLETED!");
    world.RunFor(1);
    Press("Collect");
    world.RunFor(1.5);
    auto* reveal = engine::UISnapshot::Take().FindTappable("Gift Press")->object->GetComponentInParent<GiftReveal>();
    reveal->OnPress();
    reveal->OnRelease();
    world.RunFor(4);
    EXPECT_TRUE(Save().CarUnlocked(GameData::kFirstGiftCarID));
    Press("Gift Continue");
    world.RunFor(2);
    EXPECT_EQ(Save().saveData.taskPageListNum, 1);
    EXPECT_EQ(tasks.totalProgress->text, "0/3 COMPLETED!");
    EXPECT_EQ(tasks.spawnedItems.size(), EventsTaskList::activeList->tasks.size());
    EXPECT_EQ(tasks.spawnedItems[0]->progressText->text, "0/" + std::to_string(EventsTaskList::activeList->tasks[0].count));
}

// Saved counts of another length than the page (the pages were changed since): the page shows
// the counts it has and 0 for the rest, and never reads past the list.
TEST_F(MenuScreensTest, ASavedProgressOfTheWrongLengthIsShownWithoutReadingPastIt) {
    StartInTheMenus();
    auto& tasks = dynamic_cast<TaskListMenu&>(*MenuUI::instance->taskListMenuScreen.screen.lock());
    Save().saveData.taskPageProgress = std::vector<int>{5};
    Press("Challenges Tab");
    ASSERT_EQ(tasks.spawnedItems.size(), 3u);
    EXPECT_EQ(tasks.spawnedItems[0]->progressText->text, "5/5");
    EXPECT_EQ(tasks.spawnedItems[2]->progressText->text, "0/2");
    EXPECT_EQ(tasks.totalProgress->text, "1/3 COMPLETED!");
    Save().saveData.taskPageProgress = std::vector<int>{1, 1, 1, 9, 9};
    EventsTaskList::Init();   // the tracker repairs the list to the page
    EXPECT_EQ(Save().saveData.taskPageProgress->size(), 3u);
}

} // namespace
} // namespace Korvella::Core::testing
