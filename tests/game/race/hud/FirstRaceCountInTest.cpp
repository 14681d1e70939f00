// The count-in of the first race after the program starts, with the whole game as it starts:
// the music's count reaches the count-in even when it came before the director opened the
// count-in layer.
#include "game/core/SceneFlowFixture.h"

#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameSettings.h"
#include "game/core/GameVars.h"
#include "game/core/SceneTransition.h"
#include "game/core/save/SaveSystem.h"
#include "game/core/dev/GameTests.h"
#include "game/menus/MenuUI.h"
#include "game/race/hud/CountInText.h"

namespace Korvella::Core::testing {
namespace {

class FirstRaceCountInTest : public SceneFlowTest {
protected:
    FirstRaceCountInTest() { GameTests::launchSwitches = {"skipTutorial", "useTestRaceMaker"}; }
    ~FirstRaceCountInTest() override { GameTests::launchSwitches.clear(); }

    // Launches and plays frames until the race scene is there, before its first frame runs.
    void IntoTheFirstRace() {
        world.LoadScene("Splash");
        for (int frame = 0; frame < 1200 && world.ActiveScene() != "Gameplay"; ++frame) world.Frame();
        ASSERT_EQ(world.ActiveScene(), "Gameplay");
    }
    // What the count-in shows now: empty when its layer or its label is off.
    std::string Shown() {
        auto* director = MenuUI::instance.lock();
        auto* layer = director ? director->countInMenuCanvas.canvas.lock() : nullptr;
        auto* text = director ? director->countInMenuCanvas.screen.lock()->GetComponentInChildren<CountInText>(true) : nullptr;
        auto* label = text ? text->text.lock() : nullptr;
        return layer && layer->enabled() && label && label->enabled() ? label->text : "";
    }
    // The texts shown, one entry each time the picture changes, over `seconds`.
    std::vector<std::string> Watch(double seconds) {
        std::vector<std::string> seen;
        std::string last;
        for (int frame = 0; frame < int(seconds * 60); ++frame) {
            world.Frame();
            std::string now = Shown();
            if (now != last && !now.empty()) seen.push_back(now);
            last = now;
        }
        return seen;
    }
};

TEST_F(FirstRaceCountInTest, AStandingStartCountsThreeTwoOneGo) {
    IntoTheFirstRace();
    GameSettings::instance.lock()->rollingStart = false;
    auto seen = Watch(8);
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 4), (std::vector<std::string>{"3", "2", "1", "GO!!!"}));
    for (size_t i = 4; i < seen.size(); ++i) EXPECT_EQ(seen[i], "GO!!!");   // the blinking
    EXPECT_EQ(Shown(), "");
}

// A returning player: the map first, then a level's play. The director opens the count-in
// only after the scene change has ended, while the race's one count came at its start.
TEST_F(FirstRaceCountInTest, TheFirstRaceFromTheMapBlinksGoAtTheFirstTouchOfItsRollingStart) {
    GameTests::launchSwitches.clear();
    world.LoadScene("Splash");
    Save::SaveSystem::instance.lock()->saveData.completedTutorial = true;   // as a returning player starts
    GameVars::tutorialLevel = -1;
    GameVars::inMenu = GameVars::isDemoScene = true;
    world.RunFor(4.1);
    ASSERT_EQ(world.ActiveScene(), "MapScreen");
    world.RunFor(1.0);
    // The home page's play of a level: the menu pages close, the race loads.
    auto& director = *MenuUI::instance.lock();
    director.navigationMenuScreen.Close();
    GameVars::inMenu = GameVars::isDemoScene = false;
    director.levelMap.Close();
    director.coinMenuCanvas.Close();
    SceneTransition::instance.lock()->LoadScene();
    director.OpenSequence();
    EXPECT_TRUE(Watch(3).empty());   // the count came at once; GO waits for the player
    ASSERT_EQ(world.ActiveScene(), "Gameplay");
    ASSERT_TRUE(director.countInMenuCanvas.canvas.lock()->enabled());
    const glm::vec2 thumb{engine::Screen::width / 2.0f, engine::Screen::height / 3.0f};
    engine::Input::FeedPointerDown(0, thumb);
    world.Frame();
    engine::Input::FeedPointerUp(0, thumb);
    ASSERT_TRUE(GameVars::playerStartedRace);
    auto seen = Watch(2);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), "GO!!!");
    EXPECT_EQ(Shown(), "");
}

} // namespace
} // namespace Korvella::Core::testing
