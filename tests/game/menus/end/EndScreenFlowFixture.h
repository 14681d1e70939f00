#pragma once
// A player at the island map with a fresh save, about to finish a race: the end screens' flows
// run from here through the real director, save and scenes.
#include "game/core/SceneFlowFixture.h"

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/UISnapshot.h"
#include "game/core/GameManager.h"
#include "game/core/GameVars.h"
#include "game/core/SceneTransition.h"
#include "game/core/dev/GameTests.h"
#include "game/core/save/SaveManager.h"
#include "game/core/save/SaveSystem.h"
#include "game/menus/EventsTaskList.h"
#include "game/menus/MenuUI.h"
#include "game/menus/end/EndScreenMenu.h"
#include "game/menus/map/IslandWelcomeMessage.h"
#include "game/menus/end/YouLostScreen.h"

namespace Korvella::Core::testing {

inline EventStarRating Condition(StarRatingType type, int value = 0) {
    EventStarRating c;
    c.type = type;
    c.value = value;
    return c;
}

// Three conditions any result meets, or none does (a finish, and the race behind the menus
// never finishes), or only the one-star one.
inline StarRatings Rated(int stars) {
    const auto pass = Condition(StarRatingType::Position, 99), fail = Condition(StarRatingType::Finish);
    return {stars >= 3 ? pass : fail, stars >= 2 ? pass : fail, stars >= 1 ? pass : fail};
}

class EndScreenFlowTest : public SceneFlowTest {
protected:
    void SetUp() override {
        engine::Screen::width = 540;
        engine::Screen::height = 960;
        engine::Screen::safeArea = {0, 0, 540, 960};
        GameTests::launchSwitches = {"skipTutorial"};
        world.LoadScene("Splash");
        world.RunFor(4.6);
        ASSERT_TRUE(MenuUI::instance);
        // The finishes below come from the map, at full game speed: the demo race behind the
        // menus runs slowed until its first touch.
        OpenTheMap();
        engine::Time::timeScale = 1;
    }
    // Loads the map at full game speed. A new player's map greets them with a banner over
    // everything; it is pressed away.
    void OpenTheMap() {
        world.LoadScene("MapScreen");
        world.RunFor(1);
        for (int i = 0; i < 300 && !IslandWelcomeMessage::Open; ++i) world.Frame();
        for (int i = 0; i < 600 && IslandWelcomeMessage::Open; ++i) {
            if (auto* banner = IslandWelcomeMessage::instance.lock()) banner->OnContinue();   // once it takes presses
            world.Frame();
        }
        world.RunFor(2);
        GameVars::gameSpeed = 1;
    }
    Save::SaveSystem& Save() { return *Save::SaveSystem::instance.lock(); }
    GameManager& Manager() { return *GameManager::instance.lock(); }
    MenuUI& Menu() { return *MenuUI::instance.lock(); }
    EndScreenMenu& End() { return *static_cast<EndScreenMenu*>(Menu().endScreen.screen.get()); }
    static Save::PlayerSaveData SavedFile() {
        auto loaded = Save::SaveManager::Load();
        EXPECT_TRUE(loaded.has_value());
        return loaded.value_or(Save::PlayerSaveData{});
    }

    // The player crosses the line of a race of level 2 rated by `ratings`, with `coins` race coins.
    void Finish(const StarRatings& ratings, int coins = 30) {
        GameVars::inMenu = false;
        GameVars::isDemoScene = false;
        GameVars::tutorialLevel = -1;
        GameVars::selectedEvent = 2;
        ActiveDailyEvent event(Save().GetSelectedIslandLevel());
        event.data.starRatings = ratings;
        GameVars::eventData = event;
        Manager().InitEventCoins();
        Manager().GetEventCoins(EventCoinType::Pickup, coins);
        Manager().PlayerFinished(2, "00:41:00");
        world.RunFor(0.3);
        ASSERT_TRUE(Menu().endScreen.canvas.lock()->enabled());
        ASSERT_FALSE(Menu().gameplayMenuCanvas.canvas.lock()->enabled());
    }
    bool Tappable(const std::string& name) { return engine::UISnapshot::Take().FindTappable(name) != nullptr; }
    // Runs until the object can be pressed, then presses it as a finger would.
    void PressWhenShown(const std::string& name, double within = 15) {
        for (double t = 0; t < within && !Tappable(name); t += 1 / 60.0) world.Frame();
        const auto ui = engine::UISnapshot::Take();
        const auto* entry = ui.FindTappable(name);
        ASSERT_NE(entry, nullptr) << name << " never showed";
        entry->object->GetComponent<engine::Button>()->onClick.Invoke();
        world.Frame();
    }
    // Runs until the screen has handed back to the menus and the map has loaded again.
    void RunUntilTheMap(double within = 20) {
        auto back = [&] { return GameVars::inMenu && !SceneTransition::inTransition && world.ActiveScene() == "MapScreen"; };
        double t = 0;
        for (; t < within && !back(); t += 1 / 60.0) world.Frame();
        ASSERT_TRUE(back()) << "still in " << world.ActiveScene();
        world.RunFor(1);
        engine::Time::timeScale = 1;
    }
    // Plays the rewarded advert the screen asks for, once it has asked.
    void WatchAdvert(const std::string& placement) {
        const std::string call = "ShowRewardedVideo " + placement;
        for (int i = 0; i < 600 && std::find(ads.calls.begin(), ads.calls.end(), call) == ads.calls.end(); ++i) world.Frame();
        ASSERT_NE(std::find(ads.calls.begin(), ads.calls.end(), call), ads.calls.end()) << placement;
        ads.Open();
        world.RunFor(1);
        ads.Reward();
        ads.Close();
    }
    int FilledStars() {
        int n = 0;
        for (auto& star : End().stars) n += star.lock()->fillImage.lock()->enabled();
        return n;
    }
    int ShownInterstitials() const { return int(std::count(ads.calls.begin(), ads.calls.end(), "ShowInterstitial")); }
    static std::string Parameter(const engine::AnalyticsEvent& e, const std::string& key) {
        for (auto& [k, v] : e.parameters)
            if (k == key) return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::to_string(std::get<int>(v));
        return "";
    }
    const engine::AnalyticsEvent* LastFinishLevel() const {
        for (auto e = events.rbegin(); e != events.rend(); ++e)
            if (e->name == "finishLevel") return &*e;
        return nullptr;
    }
};

} // namespace Korvella::Core::testing
